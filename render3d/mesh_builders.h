// Builders for the generated meshes: the subdivided icosahedron (the sphere),
// the flat grid, and the sphere's texture coordinates with its seam mended.
#pragma once
#include <vector>

#include "mesh/mesh_records.h"
#include "render3d/object3d.h"
#include "render3d/transform.h"

struct Triangle3 {
    Point4 p[3];
};

// A freshly built mesh. Face corners point into vertices (moving the struct
// keeps them valid).
struct MeshArrays {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
};

// The 20 triangles of the unit icosahedron, each subdivided levels - 1 times
// into four with its edge midpoints pushed out to the unit sphere, then welded
// into a sphere of radius 50.
MeshArrays buildGeosphere(int levels);
// Merges corners with exactly equal coordinates into one vertex (first found
// first), vertex position 50 x the point; one face per triangle.
MeshArrays weldCorners(const std::vector<Triangle3>& triangles);
// An n x n sheet of vertices 45 apart at z = 1, centred on the z axis, two
// faces per cell, texture coordinates 255 * column / n and 255 * row / n.
MeshArrays buildGrid(int n);

// Gives every face of the sphere its corners' (u, v): longitude and latitude
// scaled to 0..255, the seam mended per face.
void assignSphereTexCoords(Object3D& sphere);
// Adds 255 to the smaller of two u values of a face wherever they lie more
// than 128 apart, checking (a, c), (b, c), then (a, b).
void mendSeam(float& ua, float& ub, float& uc);

// Moves a mesh into an object (counts included).
void adoptMesh(Object3D& object, MeshArrays&& mesh);
