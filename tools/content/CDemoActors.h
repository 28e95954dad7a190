// The demo bundle's hero: its scene file, skeleton and texture, made in code, and the box, material and node
// makers the other models share.
#pragma once

#include "tools/content/CBdaeWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoActors
{
public:
    //! The rigged hero, about 2000 units tall (feet at the origin), skinned to a "Bip01" skeleton with
    //! "Bip01_L_Hand" and "Bip01_R_Hand", and a node "roar" at the mouth; textured by "garvo_skin.tga".
    static std::vector<uint8_t> buildHero();
    //! The hero's scene before it is built, for files that add their own libraries (clips) to it.
    static CBdaeWriter heroWriter();
    static std::vector<uint8_t> buildHeroTexture();

    //! A joint of the hero's skeleton: its name (also its scope id), its parent's index (-1: none) and its place
    //! in the hero's space.
    struct SHeroJoint
    {
        const char* Name;
        int Parent;
        std::array<float, 3> At;
    };
    static const std::vector<SHeroJoint>& heroJoints();
    //! Appends the hero's joints to skin, with the inverse bind matrices of their places.
    static void addHeroJoints(CBdaeWriter::SSkin& skin);
    //! The skeleton as a node tree ("Bip01" at the top), each joint placed relative to its parent.
    static CBdaeWriter::SNode heroSkeleton();

    //! Appends a box from lo to hi to g and its triangles to buffer, four vertices a face, each face's texture
    //! running over the whole image; returns the first vertex (for other model builders).
    static uint16_t appendBox(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, std::array<float, 3> lo,
                              std::array<float, 3> hi);
    //! Appends a ball (an ellipsoid about c with half sizes r) of stacks x slices quads to g and its triangles to
    //! buffer, counter-clockwise seen from outside, u running round it and v from v0 at the top to v1 at the bottom;
    //! returns the first vertex.
    static uint16_t appendBall(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer,
                               const std::array<float, 3>& c, const std::array<float, 3>& r, int stacks, int slices,
                               float v0 = 0.0f, float v1 = 1.0f);
    //! Appends a ball (appendBall, stacks x slices) or a box about c with half sizes r whose texture runs from v0 to
    //! v1 down the image (a band of it); returns the first vertex.
    static uint16_t appendBandedShape(CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer, bool ball,
                                      const std::array<float, 3>& c, const std::array<float, 3>& r, float v0, float v1,
                                      int stacks, int slices);
    //! A lit material named name over the texture file beside the scene (for other model builders).
    static void texturedMaterial(CBdaeWriter& writer, const std::string& name, const std::string& file);
    //! A node at the origin drawing geometry id with material 0.
    static CBdaeWriter::SNode geometryNode(const std::string& name, const std::string& id);
    //! A node named name (its id and sid too) at a position, drawing nothing.
    static CBdaeWriter::SNode namedNode(const std::string& name, std::array<float, 3> position);
    //! The rotation quaternion (x, y, z, w) of angle radians about the unit axis (x, y, z).
    static std::array<float, 4> axisTurn(float x, float y, float z, double angle);

    //! The files data2.bar gets: names inside the archive and their bytes.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
