// Sutherland-Hodgman against the four window edges, one stage per edge.
#include "raster3d/polygon_clip.h"

#include <utility>

namespace {

struct ClipEdge {
    bool cutsX;          // the stage fixes x (left, right) or y (top, bottom)
    float bound;         // where the values of a new vertex are interpolated
    float placed;        // where the new vertex is put
    std::uint32_t bit;   // outside when this outcode bit is set
};

constexpr ClipEdge kClipEdges[4] = {
    {true, clipLeft, clipLeft, kOutLeft},
    {true, clipRight, clipRight, kOutRight},
    {false, clipTop, kTopCutY, kOutAbove},
    {false, clipBottom, clipBottom, kOutBelow},
};

inline float lerp(float p, float q, double tt) { return float(double(p) * (1.0 - tt) + double(q) * tt); }

// The vertex where the edge P -> Q crosses the stage's bound, measured from P
// (the ring's current vertex) whichever end is inside.
ClipVertex cut(const ClipVertex& p, const ClipVertex& q, const ClipEdge& e) {
    const double pc = e.cutsX ? p.x : p.y;
    const double qc = e.cutsX ? q.x : q.y;
    // The two ends lie on opposite sides, so they differ; the guard only
    // protects against a caller whose outcodes disagree with its positions.
    const double tt = qc != pc ? (double(e.bound) - pc) / (qc - pc) : 0.0;
    ClipVertex n;
    if (e.cutsX) {
        n.x = e.placed;
        n.y = lerp(p.y, q.y, tt);
    } else {
        n.x = lerp(p.x, q.x, tt);
        n.y = e.placed;
    }
    n.invDepth = lerp(p.invDepth, q.invDepth, tt);
    for (int k = 0; k < 4; ++k) n.coords[k] = lerp(p.coords[k], q.coords[k], tt);
    n.outcode = outcodeOf(n.x, n.y);
    return n;
}

}  // namespace

ClippedPolygon clipPolygon(ClipStorage& storage) {
    storage.createdCount = 0;
    // Most faces lie wholly inside: every stage would hand them on unchanged.
    if ((storage.corners[0].outcode | storage.corners[1].outcode | storage.corners[2].outcode) == 0)
        return {3, {&storage.corners[0], &storage.corners[1], &storage.corners[2]}};

    const ClipVertex* ringA[kMaxPolygonVertices];
    const ClipVertex* ringB[kMaxPolygonVertices];
    const ClipVertex** in = ringA;
    const ClipVertex** out = ringB;
    int n = 3;
    for (int i = 0; i < 3; ++i) in[i] = &storage.corners[i];

    for (const ClipEdge& edge : kClipEdges) {
        std::uint32_t beyond = 0;
        for (int i = 0; i < n; ++i) beyond |= in[i]->outcode;
        // A stage with every vertex inside gives back its input unchanged.
        if (!(beyond & edge.bit)) continue;

        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex* p = in[i];
            const ClipVertex* q = in[i + 1 < n ? i + 1 : 0];
            const bool pInside = !(p->outcode & edge.bit);
            const bool qInside = !(q->outcode & edge.bit);
            // A convex ring never outgrows the limits; anything else is
            // numerical debris and draws nothing.
            if (pInside) {
                if (m == kMaxPolygonVertices) return {};
                out[m++] = p;
            }
            if (pInside != qInside) {
                if (m == kMaxPolygonVertices || storage.createdCount == kClipPoolSize) return {};
                ClipVertex& created = storage.created[storage.createdCount++];
                created = cut(*p, *q, edge);
                out[m++] = &created;
            }
        }
        std::swap(in, out);
        n = m;
        if (n == 0) break;
    }

    ClippedPolygon result;
    result.count = n;
    for (int i = 0; i < n; ++i) result.vertices[i] = in[i];
    return result;
}
