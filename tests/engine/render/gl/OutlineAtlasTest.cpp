/*
 * Checks the bytes OutlineAtlas::Build returns for small hand-made coverage images. A single lit
 * texel goes in and the tests compare the coverage and outline values around it, then try an image
 * corner and sizes that do not fit the data.
 */
#include "engine/render/gl/OutlineAtlas.h"

#include <gtest/gtest.h>

namespace gl_test {
namespace {

namespace OutlineAtlas = engine::OutlineAtlas;

constexpr int kSize = 16;

struct Texels {
    // Two bytes per texel, coverage first and outline second, row by row: texel (8, 8) sits at (8
    // * 16 + 8) * 2 = 272 and 273.
    std::vector<uint8_t> pairs;
    int Coverage(int x, int y) const { return pairs[size_t(y * kSize + x) * 2]; }
    int Outline(int x, int y) const { return pairs[size_t(y * kSize + x) * 2 + 1]; }
};

Texels WithOneTexel(int x, int y) {
    std::vector<uint8_t> coverage(kSize * kSize, 0);
    coverage[size_t(y * kSize + x)] = 255;
    return {OutlineAtlas::Build(coverage, kSize, kSize)};
}

TEST(OutlineAtlasTest, TheOutlineReachesAboutOnePointSixTexelsAndTheCoverageStays) {
    const Texels t = WithOneTexel(8, 8);
    EXPECT_EQ(t.Coverage(8, 8), 255);
    EXPECT_EQ(t.Coverage(9, 8), 0);
    EXPECT_EQ(t.Outline(8, 8), 255);
    // Reads 1.6 texels away, filtered: a texel 1 away gets 40 % of the lit one, 2 away 60 %.
    for (auto [x, y] : {std::pair{7, 8}, {9, 8}, {8, 7}, {8, 9}})
        EXPECT_NEAR(t.Outline(x, y), 102, 2) << x << "," << y;
    for (auto [x, y] : {std::pair{6, 8}, {10, 8}, {8, 6}, {8, 10}})
        EXPECT_NEAR(t.Outline(x, y), 153, 2) << x << "," << y;
    // Nothing reaches three texels away or more.
    for (auto [x, y] : {std::pair{5, 8}, {11, 8}, {8, 5}, {8, 11}, {5, 5}, {11, 11}})
        EXPECT_EQ(t.Outline(x, y), 0) << x << "," << y;
    // Diagonal neighbours are about 1.41 texels away, still within reach.
    EXPECT_GT(t.Outline(7, 7), 0);
    EXPECT_GT(t.Outline(9, 9), 0);
}

TEST(OutlineAtlasTest, TheEdgesRepeatOutwardsAsTheSamplerClampsAndBadSizesGiveNothing) {
    const Texels corner = WithOneTexel(0, 0);
    EXPECT_EQ(corner.Outline(0, 0), 255);
    EXPECT_GT(corner.Outline(1, 0), 0);
    // An outline that wrapped round the edges would show up in this opposite corner.
    EXPECT_EQ(corner.Outline(kSize - 1, kSize - 1), 0);

    EXPECT_TRUE(OutlineAtlas::Build({}, 0, 0).empty());
    // Three bytes cannot fill 4 x 4 texels; the result still has its full 4 * 4 * 2 = 32 bytes,
    // all zero.
    const std::vector<uint8_t> tooShort = OutlineAtlas::Build(std::vector<uint8_t>(3, 255), 4, 4);
    EXPECT_EQ(tooShort, std::vector<uint8_t>(32, 0));
}

}  // namespace
}  // namespace gl_test
