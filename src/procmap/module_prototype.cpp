/*
 * Derives connector numbers for a block's faces by comparing mesh fingerprints, and tells which
 * turns of a block look alike. GuessConnectors collects one reference fingerprint per connector
 * from the other numbered prototypes, then gives each of its own faces a matching number or a new
 * one. Faces() is indexed by direction, and the casts to the horizontal or vertical face type rely
 * on that order. Fingerprints are computed once and reused, so a mesh changed later does not
 * affect them until Reset.
 */
#include "procmap/module_prototype.h"

#include "procmap/orientations.h"

#include <set>

namespace procmap {

std::string HorizontalFaceDetails::ToString() const {
    return std::to_string(Connector) + (Symmetric ? "s" : Flipped ? "F" : "");
}

std::string VerticalFaceDetails::ToString() const {
    if (Invariant) return std::to_string(Connector) + "i";
    if (Rotation == 0) return std::to_string(Connector);
    // Connector 7 with rotation 2 gives 7c.
    return std::to_string(Connector) + "_bcd"[Rotation & 3];
}

std::array<FaceDetails*, 6> ModulePrototype::Faces() { return {&Left, &Down, &Back, &Right, &Up, &Forward}; }

std::array<const FaceDetails*, 6> ModulePrototype::Faces() const {
    return {&Left, &Down, &Back, &Right, &Up, &Forward};
}

// Name, probability, mesh and the block's own flags stay as they are.
void ModulePrototype::Reset() {
    Left = Back = Right = Forward = HorizontalFaceDetails{};
    Down = Up = VerticalFaceDetails{};
}

const Mesh* ModulePrototype::GetMesh(bool createEmptyFallbackMesh) const {
    static const procmap::Mesh empty;
    if (Mesh) return &*Mesh;
    return createEmptyFallbackMesh ? &empty : nullptr;
}

void ModulePrototype::EnsureFingerprints() {
    // All six are made together, so the left one stands for the rest.
    if (Left.Fingerprint) return;
    const procmap::Mesh& mesh = *GetMesh(true);
    auto faces = Faces();
    for (int i = 0; i < 6; ++i) {
        faces[i]->Fingerprint.emplace(mesh, Orientations::Rotations[i], i == Orientations::Up);
    }
}

// 0 is also the default connector, so a block whose faces are all 0 counts as not set.
bool ModulePrototype::ConnectorsSet() const {
    for (const FaceDetails* face : Faces()) {
        if (face->Connector != 0) return true;
    }
    return false;
}

void ModulePrototype::GuessConnectors(std::span<ModulePrototype> library) {
    // Insertion order decides ties, so keep it beside the lookup.
    std::vector<std::pair<int, const procmap::Fingerprint*>> known;
    std::set<int> taken;
    auto add = [&](int connector, const procmap::Fingerprint& fingerprint) {
        // Only the first face seen with a connector becomes its reference. The pointers stay valid
        // because EnsureFingerprints leaves existing fingerprints alone.
        if (taken.insert(connector).second) known.emplace_back(connector, &fingerprint);
    };
    for (ModulePrototype& other : library) {
        // This block's old numbers are left out, so a repeated call does not match against them.
        if (&other == this || !other.ConnectorsSet()) continue;
        other.EnsureFingerprints();
        for (const FaceDetails* face : other.Faces()) add(face->Connector, *face->Fingerprint);
    }
    EnsureFingerprints();

    auto faces = Faces();
    for (int d = 0; d < 6; ++d) {
        const procmap::Fingerprint& mine = *faces[d]->Fingerprint;
        bool found = false;
        if (Orientations::IsHorizontal(d)) {
            auto& face = static_cast<HorizontalFaceDetails&>(*faces[d]);
            for (const auto& [connector, theirs] : known) {
                if (theirs->Symmetric != mine.Symmetric) continue;
                if (procmap::Fingerprint::Compare(theirs->Base, mine.Base)) {
                    face.Connector = connector;
                    face.Symmetric = theirs->Symmetric;
                    face.Flipped = false;
                    found = true;
                    break;
                }
                // A symmetric outline equals its mirror image, so only asymmetric ones are also
                // tried flipped.
                if (!theirs->Symmetric && procmap::Fingerprint::Compare(theirs->Base, mine.Flipped)) {
                    face.Connector = connector;
                    face.Symmetric = false;
                    face.Flipped = true;
                    found = true;
                    break;
                }
            }
            if (!found) {
                face.Flipped = false;
                face.Symmetric = mine.Symmetric;
            }
        } else {
            // Every matching connector is tried, so the last one in insertion order wins.
            auto& face = static_cast<VerticalFaceDetails&>(*faces[d]);
            for (const auto& [connector, theirs] : known) {
                if (theirs->Invariant != mine.Invariant) continue;
                // An invariant outline looks the same at each quarter turn, so one comparison is
                // enough.
                const int turns = mine.Invariant ? 1 : 4;
                for (int i = 0; i < turns; ++i) {
                    if (procmap::Fingerprint::Compare(theirs->Rotated[i], mine.Base)) {
                        face.Connector = connector;
                        face.Invariant = mine.Invariant;
                        face.Rotation = i;
                        found = true;
                        break;
                    }
                }
            }
            // The face becomes the reference for a new connector, so its rotation against it is 0.
            if (!found) {
                face.Rotation = 0;
                face.Invariant = mine.Invariant;
            }
        }
        if (!found) {
            // Takes the lowest free number: with 0, 1 and 3 taken, the face gets 2. Adding it at
            // once lets this block's later faces match it.
            int fresh = 0;
            while (taken.contains(fresh)) ++fresh;
            faces[d]->Connector = fresh;
            add(fresh, mine);
        }
    }
}

bool ModulePrototype::CompareRotatedVariants(int r1, int r2) const {
    // Turning the block also turns a top or bottom that is not invariant, which changes what fits
    // there.
    if (!Up.Invariant || !Down.Invariant) return false;
    const auto faces = Faces();
    for (int h : Orientations::HorizontalDirections) {
        // Turns 0 and 2 compare Left with Right and Back with Forward, so a straight corridor with
        // equal ends passes; turns 0 and 1 compare Left with Back and fail when those connectors
        // differ.
        const auto& f1 = static_cast<const HorizontalFaceDetails&>(*faces[Orientations::Rotate(h, r1)]);
        const auto& f2 = static_cast<const HorizontalFaceDetails&>(*faces[Orientations::Rotate(h, r2)]);
        if (f1.Connector != f2.Connector) return false;
        if (!f1.Symmetric && !f2.Symmetric && f1.Flipped != f2.Flipped) return false;
    }
    return true;
}

}  // namespace procmap
