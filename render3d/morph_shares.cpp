// Distinct coordinates, sums, differences and factors, keyed by their bits (so
// -0 and +0, which can give different sums, stay apart).
#include "render3d/morph_shares.h"

#include <map>
#include <utility>

#include "raster/bit_cast.h"

namespace {

// The index of key in seen, a fresh one (from count) when it is new.
template <class Key>
std::int32_t indexOf(std::map<Key, std::int32_t>& seen, const Key& key, bool& fresh) {
    const auto [it, added] = seen.try_emplace(key, static_cast<std::int32_t>(seen.size()));
    fresh = added;
    return it->second;
}

}  // namespace

void MorphShares::build(const std::vector<Vertex>& vertices) {
    clear();
    std::map<std::uint32_t, std::int32_t> seenCoords;
    std::map<std::pair<std::uint64_t, std::int32_t>, std::int32_t> seenSums, seenDifferences;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> seenFactors;
    bool fresh = false;
    const auto coord = [&](float c) {
        const std::int32_t i = indexOf(seenCoords, bitCast<std::uint32_t>(c), fresh);
        if (fresh) {
            coords.push_back(c);
            scaled.push_back(0.05 * c);
        }
        return i;
    };
    // The factor of coordinates a and b whose sum sine has inner coordinate s
    // and whose difference sine has inner coordinate b.
    const auto factor = [&](std::int32_t a, std::int32_t b, std::int32_t s) {
        const double sum = scaled[a] + scaled[b];
        const std::int32_t si = indexOf(seenSums, std::pair{bitCast<std::uint64_t>(sum), s}, fresh);
        if (fresh) {
            sums.push_back(sum);
            sumInner.push_back(s);
        }
        const double difference = scaled[a] - scaled[b];
        const std::int32_t di = indexOf(seenDifferences, std::pair{bitCast<std::uint64_t>(difference), b}, fresh);
        if (fresh) {
            differences.push_back(difference);
            differenceInner.push_back(b);
        }
        const std::int32_t fi = indexOf(seenFactors, std::pair{si, di}, fresh);
        if (fresh) {
            factorSum.push_back(si);
            factorDifference.push_back(di);
        }
        return fi;
    };
    keys.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        Keys k;
        k.x = coord(v.pos.x);
        k.y = coord(v.pos.y);
        k.z = coord(v.pos.z);
        // The x factor from x and y, the y factor's sum from x and z with the
        // sine of y, the z factor from y and z; the y factor's difference
        // (x - z) and the z factor's (y - z) both take the sine of z.
        k.fx = factor(k.x, k.y, k.x);
        k.fy = factor(k.x, k.z, k.y);
        k.fz = factor(k.y, k.z, k.z);
        keys.push_back(k);
    }
    coordSines.assign(coords.size(), 0.0);
    sumSines.assign(sums.size(), 0.0);
    differenceSines.assign(differences.size(), 0.0);
    factors.assign(factorSum.size(), 0.0);
}

void MorphShares::clear() { *this = MorphShares{}; }
