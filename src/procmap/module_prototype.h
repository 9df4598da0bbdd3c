#pragma once
// A hand-made block of the module library with its six faces, and the
// authoring operations that derive face connectors from the blocks' meshes.
// Nothing at map run time calls the authoring operations.

#include "procmap/fingerprint.h"
#include "procmap/geometry.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace procmap {

struct FaceDetails {
    bool Walkable = false;
    // Faces fit when their connectors are equal (and the kind's own rule holds).
    int Connector = 0;
    std::optional<procmap::Fingerprint> Fingerprint;
    // Names of prototypes that must never sit against this face.
    std::vector<std::string> ExcludedNeighbours;
    // The face across must be walkable.
    bool EnforceWalkableNeighbor = false;
    // An opening that culling treats as a portal.
    bool IsOcclusionPortal = false;

    virtual ~FaceDetails() = default;
    virtual std::string ToString() const = 0;

protected:
    FaceDetails() = default;
    FaceDetails(const FaceDetails&) = default;
    FaceDetails& operator=(const FaceDetails&) = default;
};

struct HorizontalFaceDetails final : FaceDetails {
    // Looks the same mirrored.
    bool Symmetric = false;
    // Shows the mirror image of its connector's outline.
    bool Flipped = false;

    // The connector, then "s" when symmetric, else "F" when flipped.
    std::string ToString() const override;
};

struct VerticalFaceDetails final : FaceDetails {
    // Looks the same under every quarter turn.
    bool Invariant = false;
    // Quarter turns of this face against its connector's outline, 0 to 3.
    int Rotation = 0;

    // The connector, then "i" when invariant, else "b", "c", "d" for rotations 1 to 3.
    std::string ToString() const override;
};

class ModulePrototype {
public:
    std::string Name;
    float Probability = 1;
    // False for blocks that occupy a cell but build nothing (air).
    bool Spawn = true;
    // Interior blocks form rooms for culling.
    bool IsInterior = false;
    HorizontalFaceDetails Left;
    VerticalFaceDetails Down;
    HorizontalFaceDetails Back;
    HorizontalFaceDetails Right;
    VerticalFaceDetails Up;
    HorizontalFaceDetails Forward;
    std::optional<procmap::Mesh> Mesh;

    // The six faces in direction order: Left, Down, Back, Right, Up, Forward.
    std::array<FaceDetails*, 6> Faces();
    std::array<const FaceDetails*, 6> Faces() const;

    // Fresh faces with no connectors, flags or fingerprints.
    void Reset();
    // The block's mesh; an empty one when it has none and the flag is set, else null.
    const procmap::Mesh* GetMesh(bool createEmptyFallbackMesh) const;
    void EnsureFingerprints();
    // True when any face has a connector other than 0.
    bool ConnectorsSet() const;
    // Numbers this prototype's faces after the faces of the other prototypes in
    // `library` that already have connectors; unseen outlines get new numbers.
    void GuessConnectors(std::span<ModulePrototype> library);
    // True when the prototype turned by r1 and by r2 quarter turns cannot be told apart.
    bool CompareRotatedVariants(int r1, int r2) const;
};

}  // namespace procmap
