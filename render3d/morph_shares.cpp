// Distinct coordinates and pairs, keyed by their bits (so -0 and +0, which can
// give different sums, stay apart).
#include "render3d/morph_shares.h"

#include <cstring>
#include <map>
#include <utility>

namespace {

std::uint32_t bitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::int32_t indexOf(std::map<std::uint32_t, std::int32_t>& seen, std::vector<float>& list, float c) {
    const auto [it, fresh] = seen.try_emplace(bitsOf(c), static_cast<std::int32_t>(list.size()));
    if (fresh) list.push_back(c);
    return it->second;
}

std::int32_t pairIndexOf(std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>& seen,
                         std::vector<std::int32_t>& first, std::vector<std::int32_t>& second,
                         std::int32_t a, std::int32_t b) {
    const auto [it, fresh] = seen.try_emplace({a, b}, static_cast<std::int32_t>(first.size()));
    if (fresh) {
        first.push_back(a);
        second.push_back(b);
    }
    return it->second;
}

}  // namespace

void MorphShares::build(const std::vector<Vertex>& vertices) {
    clear();
    std::map<std::uint32_t, std::int32_t> seenX, seenY, seenZ;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> seenXY, seenXZ, seenYZ;
    keys.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        Keys k;
        k.x = indexOf(seenX, xs, v.pos.x);
        k.y = indexOf(seenY, ys, v.pos.y);
        k.z = indexOf(seenZ, zs, v.pos.z);
        k.xy = pairIndexOf(seenXY, xyA, xyB, k.x, k.y);
        k.xz = pairIndexOf(seenXZ, xzA, xzB, k.x, k.z);
        k.yz = pairIndexOf(seenYZ, yzA, yzB, k.y, k.z);
        keys.push_back(k);
    }
    ax.assign(xs.size(), 0.0);
    sx.assign(xs.size(), 0.0);
    ay.assign(ys.size(), 0.0);
    sy.assign(ys.size(), 0.0);
    az.assign(zs.size(), 0.0);
    sz.assign(zs.size(), 0.0);
    fxy.assign(xyA.size(), 0.0);
    fxz.assign(xzA.size(), 0.0);
    fyz.assign(yzA.size(), 0.0);
    std::size_t most = keys.size();
    for (const std::size_t pairs : {xyA.size(), xzA.size(), yzA.size()}) most = pairs > most ? pairs : most;
    sines1.assign(most, 0.0);
    sines2.assign(most, 0.0);
}

void MorphShares::clear() { *this = MorphShares{}; }
