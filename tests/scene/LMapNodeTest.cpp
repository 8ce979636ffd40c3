/*
 * Builds map nodes of each kind, some through a loaded map and others through the factory
 * functions, and checks the sprite, surface and hit-test picture each one holds. A node wraps a
 * sprite that the tests also change directly, so pixel tests must follow the sprite's current
 * scale, angle and mirroring. Replacing a picture or text makes a new surface while most of the
 * look is carried over. Later tests watch the log to see that surfaces are given back properly.
 */
#include "support/MapFixture.h"

#include "engine/IND_Image.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Surface.h"
#include "scene/MapFileNames.h"

#include <cmath>

namespace {

using Kind = LMapNode::Kind;

class LMapNodeTest : public MapFixture {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the shared setup has to be
        // called by hand, and before the picture is written.
        MapFixture::SetUpTestSuite();
        // Every pixel tells where it lies: red = column, green = row; the
        // pixel (2, 3) is transparent and (3, 3) has alpha 1.
        RgbaImage picture{40, 20, {}};
        // Rows are the outer loop because pixels are stored row by row, four bytes each: pixel (x,
        // y) starts at byte (y * 40 + x) * 4. Both sizes fit in a byte, so no coordinate wraps.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint8_t alpha = (x == 2 && y == 3) ? 0 : (x == 3 && y == 3) ? 1 : 255;
                picture.pixels.insert(picture.pixels.end(), {uint8_t(x), uint8_t(y), 0, alpha});
            }
        WritePng(TestFolder() + "resources/t/where.png", picture);
    }

    // The hot spot defaults to the middle, so a 40 x 20 picture placed at (100, 100) covers x from
    // 80 to 120 and y from 90 to 110. The pixel tests rely on this.
    std::unique_ptr<LMapNode> Image(const std::string& file, bool pickable = true)
    {
        NodePlace place;
        place.x = 100;
        place.y = 100;
        place.layer = 4;
        return LMapNode::MakeImage(engine_.services, place, pickable, file);
    }
};

TEST_F(LMapNodeTest, EachKindStartsWithItsDefaults)
{
    // Pickability depends on the id as well as the kind: "t_n" and the empty id are not pickable
    // although "n" is. Only pickable nodes with an image file get a hit-test picture. Text on an
    // image takes its area from the image, 40 x 20, not from the given 80 x 30. Text aligns to 273
    // unless told otherwise; CENTER with bottom gives 290.
    const struct {
        const char* element;
        Kind kind;
        bool pickable;
        int areaWidth, areaHeight;
        int alignment;
        bool hitTestImage;
    } cases[] = {
        {R"(<node item_id="n" file_surface="resources/t/a.png" x="10" y="20" z="0" layer="4"/>)", Kind::Image, true,
         40, 20, 0, true},
        {R"(<node item_id="t_n" file_surface="resources/t/a.png" x="10" y="20" z="0" layer="4"/>)", Kind::Image,
         false, 40, 20, 0, false},
        {R"(<animnode item_id="n" file_surface="resources/t/anim.xml" sequense="1" x="10" y="20" z="0" layer="4"/>)",
         Kind::Animation, false, 20, 20, 0, false},
        {R"(<partnode item_id="n" file="resources/t/spark.xml" x="10" y="20" z="0" layer="4"/>)", Kind::Particle,
         false, 30, 30, 0, false},
        {R"(<textnode item_id="n" font="TestFont" text="Hello" width="80" height="30" x="10" y="20" z="0" layer="4"/>)",
         Kind::Text, true, 80, 30, 273, false},
        {R"(<textnode item_id="n" font="TestFont" text="Hi" width="80" height="30" file_surface="resources/t/a.png"
                      x="10" y="20" z="0" layer="4"/>)",
         Kind::TextOnImage, true, 40, 20, 273, true},
        {R"(<textnode item_id="" font="TestFont" text="Hi" width="80" height="30" align="CENTER" valign="bottom"
                      x="10" y="20" z="0" layer="4"/>)",
         Kind::Text, false, 80, 30, 290, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        LMap map(engine_.services);
        ASSERT_TRUE(map.Load(WriteMap("defaults.xml", c.element)));
        // Stops the test before the index below could reach into an empty layer.
        ASSERT_EQ(map.GetLayer(4).size(), 1u);
        const LMapNode& node = *map.GetLayer(4)[0];
        const IND_Entity2d& sprite = node.Sprite();
        EXPECT_EQ(node.GetKind(), c.kind);
        EXPECT_EQ(node.IsPickable(), c.pickable);
        EXPECT_TRUE(node.IsShown());
        EXPECT_TRUE(sprite.IsShow());
        EXPECT_EQ(node.GetLayer(), 4);
        EXPECT_EQ(node.GetBlendMode(), 0);
        EXPECT_EQ(node.GetAlignment(), c.alignment);
        EXPECT_EQ(node.GetHitTestImage() != nullptr, c.hitTestImage);
        EXPECT_FLOAT_EQ(sprite.GetPosX(), 10.0f);
        EXPECT_FLOAT_EQ(sprite.GetPosY(), 20.0f);
        EXPECT_EQ(sprite.GetPosZ(), 0);
        ASSERT_EQ(sprite.GetCollisionAreas().size(), 1u);
        const IND_CollisionArea& area = sprite.GetCollisionAreas()[0];
        EXPECT_EQ(area.name, "editor");
        EXPECT_EQ(area.width, c.areaWidth);
        EXPECT_EQ(area.height, c.areaHeight);
        EXPECT_FALSE(engine_.managers.sprites.IsShowingGridAreas(&sprite));
        // Animations are left out of these checks; their sequence is tested below instead.
        if (c.kind != Kind::Animation) {
            EXPECT_FLOAT_EQ(sprite.GetHotSpotX(), 0.5f);
            EXPECT_FLOAT_EQ(sprite.GetScaleX(), 1.0f);
            EXPECT_EQ(sprite.GetTransparency(), 255);
            EXPECT_EQ(sprite.GetTintR(), 255);
        }
        if (c.kind == Kind::Animation) {
            EXPECT_EQ(sprite.GetSequence(), 1);
        }
        if (c.kind == Kind::Particle) {
            EXPECT_TRUE(node.GetParticle()->IsEmitting(0));
        }
    }
}

TEST_F(LMapNodeTest, ImagesFindTheirHoverAndInventoryPicturesBesideThem)
{
    std::unique_ptr<LMapNode> withNeighbours = Image("resources/t/a.png");
    // The hover picture is already loaded by MakeImage, but the inventory picture needs this
    // separate call.
    withNeighbours->LoadInventoryImage(NeighbourImageFile("resources/t/a.png", "_mini"));
    EXPECT_TRUE(withNeighbours->HasHoverImage());
    EXPECT_TRUE(withNeighbours->HasInventoryImage());
    EXPECT_EQ(withNeighbours->GetInventoryImageFile(), "resources/t/a_mini.png");
    EXPECT_EQ(withNeighbours->GetInventoryImage()->GetWidth(), 10);

    // Without neighbouring files both pictures stay absent and the node itself is still usable.
    std::unique_ptr<LMapNode> alone = Image("resources/t/b.png");
    alone->LoadInventoryImage(NeighbourImageFile("resources/t/b.png", "_mini"));
    EXPECT_FALSE(alone->HasHoverImage());
    EXPECT_FALSE(alone->HasInventoryImage());
}

TEST_F(LMapNodeTest, NeighbourAndPhysicsFileNames)
{
    // The suffix goes in before the extension, even when nothing precedes it, as in ".png". A name
    // without an extension has no neighbour picture and gives an empty string, while the physics
    // name still gets its suffix at the end.
    const struct {
        const char* name;
        const char* over;
        const char* physics;
    } cases[] = {
        {"resources\\maps\\rooms\\Workshop.xml", "resources\\maps\\rooms\\Workshop_over.xml",
         "resources\\maps\\rooms\\Workshop_phys.xml"},
        {"lamp.png", "lamp_over.png", "lamp_phys.png"},
        {".png", "_over.png", "_phys.png"},
        {"abc", "", "abc_phys"},
        {"", "", "_phys"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NeighbourImageFile(c.name, "_over"), c.over) << c.name;
        EXPECT_EQ(PhysicsFileName(c.name), c.physics) << c.name;
    }
}

TEST_F(LMapNodeTest, PixelTestTurnsThePointBackIntoThePicture)
{
    // Plain: (81, 91) less the corner (80, 90) is pixel (1, 1); mirrored, the column becomes 40 -
    // 1 = 39. At scale 2 the corner moves to (60, 80), so (60, 100) gives (0, 20 / 2) = (0, 10).
    // Turned by 90, the offset (5, 0) from the middle becomes (0, -5), which is pixel (20, 5).
    // Alpha 1 already counts as a hit. The far point lies beyond the range of int, and a zero
    // scale cannot be undone, so both must miss.
    const struct {
        const char* what;
        float px, py;
        float scale;
        float angle;
        bool mirrorX;
        bool hit;
        int u, v;
    } cases[] = {
        {"plain", 81, 91, 1, 0, false, true, 1, 1},
        {"mirrored", 81, 91, 1, 0, true, true, 39, 1},
        {"scaled", 60, 100, 2, 0, false, true, 0, 10},
        {"turned a quarter", 105, 100, 1, 90, false, true, 20, 5},
        {"transparent pixel", 82, 93, 1, 0, false, false, 0, 0},
        {"alpha 1", 83, 93, 1, 0, false, true, 3, 3},
        {"outside", 141, 100, 1, 0, false, false, 0, 0},
        {"far away", 1e12f, 1e12f, 1, 0, false, false, 0, 0},
        {"zero scale", 81, 91, 0, 0, false, false, 0, 0},
    };
    std::unique_ptr<LMapNode> node = Image("resources/t/where.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass sets scale, angle and mirroring anew, since all cases share one node.
        node->Sprite().SetScale(c.scale, c.scale);
        node->Sprite().SetAngleXYZ(0, 0, c.angle);
        node->Sprite().SetMirrorX(c.mirrorX);
        uint8_t r = 0, g = 0, b = 0, a = 0;
        EXPECT_EQ(node->GetPixel(c.px, c.py, r, g, b, a), c.hit);
        EXPECT_EQ(node->HitTest(c.px, c.py), c.hit);
        if (c.hit) {
            // Red holds the column and green the row, so the colour read tells which pixel was
            // reached.
            EXPECT_EQ(r, c.u);
            EXPECT_EQ(g, c.v);
        }
    }

    // Nodes without a picture to test never pass.
    EXPECT_FALSE(Image("resources/t/missing.png")->HitTest(100, 100));
    EXPECT_FALSE(Image("resources/t/where.png", false)->HitTest(100, 100));
}

TEST_F(LMapNodeTest, ChangeSurfaceKeepsPlaceAndPickability)
{
    std::unique_ptr<LMapNode> node = Image("resources/t/a.png");
    // Values away from the defaults, to show what the new surface keeps: hot spot, z angle and
    // depth stay, but the x angle falls from 10 to 0.
    node->Sprite().SetHotSpot(0.25f, 0.75f);
    node->Sprite().SetAngleXYZ(10, 20, 30);
    node->SetPosition(70, 80, 6);
    node->ChangeSurface("resources/t/b.png");
    EXPECT_TRUE(node->IsSurfaceChanged());
    EXPECT_EQ(node->GetSurfaceFile(), "resources/t/b.png");
    EXPECT_EQ(node->GetSurface()->GetWidth(), 12);
    // The collision area is rebuilt for the new picture, 12 wide instead of 40.
    EXPECT_EQ(node->Sprite().GetCollisionAreas()[0].width, 12);
    EXPECT_FLOAT_EQ(node->Sprite().GetHotSpotX(), 0.25f);
    EXPECT_FLOAT_EQ(node->Sprite().GetAngleX(), 0.0f);
    EXPECT_FLOAT_EQ(node->Sprite().GetAngleZ(), 30.0f);
    EXPECT_EQ(node->Sprite().GetPosZ(), 6);
    EXPECT_TRUE(node->HitTest(70, 80));

    std::unique_ptr<LMapNode> scenery = Image("resources/t/a.png", false);
    // A node that was not pickable does not become so through its new picture.
    scenery->ChangeSurface("resources/t/b.png");
    EXPECT_FALSE(scenery->HitTest(100, 100));
}

TEST_F(LMapNodeTest, ShowPositionAndAngle)
{
    NodePlace place;
    place.z = 3;
    // Loaded by the test and then moved into the node, which owns it from there on.
    auto particle = std::make_unique<IND_Particle>();
    ASSERT_TRUE(particle->Load("resources/t/spark.xml"));
    std::unique_ptr<LMapNode> node =
        LMapNode::MakeParticle(engine_.services, place, "resources/t/spark.xml", std::move(particle));
    // Hiding a particle node also stops its emitter, and showing it starts the emitter again.
    node->SetShow(false);
    EXPECT_FALSE(node->GetParticle()->IsEmitting(0));
    EXPECT_FALSE(node->Sprite().IsShow());
    node->SetShow(true);
    EXPECT_TRUE(node->GetParticle()->IsEmitting(0));

    // A depth of -1 leaves the present one as it is, here the 3 from the place; 5 does replace it.
    node->SetPosition(5, 6, -1);
    EXPECT_EQ(node->Sprite().GetPosZ(), 3);
    node->SetPosition(5, 6, 5);
    EXPECT_EQ(node->Sprite().GetPosZ(), 5);
    node->Sprite().SetAngleXYZ(7, 8, 0);
    // 3.1415 radians is about 179.995 degrees, so the exact 180 shows rounding to whole degrees.
    // The x angle is kept, unlike in ChangeSurface.
    node->SetAngleRad(3.1415f);
    EXPECT_EQ(node->Sprite().GetAngleZ(), 180.0f);
    EXPECT_EQ(node->Sprite().GetAngleX(), 7.0f);
}

TEST_F(LMapNodeTest, TextPicturesBelongToTheNodeAndGoBackToTheRenderer)
{
    // Opened before any node is made, so that it also catches messages written when the nodes of
    // the loop are destroyed.
    LogWatch log;
    for (bool pickable : {true, false}) {
        SCOPED_TRACE(pickable);
        TextOnImageContent content;
        content.font = "TestFont";
        content.textId = "Label";
        content.imageFile = "resources/t/a.png";
        content.pickable = pickable;
        std::unique_ptr<LMapNode> node = LMapNode::MakeTextOnImage(engine_.services, NodePlace(), content);
        ASSERT_NE(node->GetSurface(), nullptr);
        // Node and sprite must point to the same surface, also after SetText has drawn a new one.
        EXPECT_EQ(node->GetSurface(), node->Sprite().GetSurface());
        EXPECT_EQ(node->GetHitTestImage() != nullptr, pickable);
        // No text is loaded for this id here, and the id itself serves as the text.
        EXPECT_EQ(node->GetText(), L"Label");
        EXPECT_TRUE(node->SetText(L"Another label"));
        EXPECT_EQ(node->GetSurface(), node->Sprite().GetSurface());
        EXPECT_EQ(node->GetHitTestImage() != nullptr, pickable);
        node->ChangeSurface("resources/t/b.png");
        EXPECT_EQ(node->GetSurface()->GetWidth(), 12);
    }
    // No text id: no picture and nothing registered.
    TextOnImageContent empty;
    empty.font = "TestFont";
    empty.imageFile = "resources/t/a.png";
    std::unique_ptr<LMapNode> nothing = LMapNode::MakeTextOnImage(engine_.services, NodePlace(), empty);
    EXPECT_EQ(nothing->GetSurface(), nullptr);
    EXPECT_EQ(log.Count("Unloading underfined surface!"), 0);
}

TEST_F(LMapNodeTest, SetTextKeepsTheLookAndRefusesWhatCannotBeDrawn)
{
    PlainTextContent content;
    content.font = "TestFont";
    content.text = L"One";
    content.width = 60;
    content.height = 20;
    std::unique_ptr<LMapNode> node = LMapNode::MakeText(engine_.services, NodePlace(), content);
    // Set away from the defaults to show that hot spot and tint are carried over when SetText
    // draws a new surface.
    node->Sprite().SetHotSpot(0.2f, 0.8f);
    node->Sprite().SetTint(10, 20, 30);
    const IND_Surface* before = node->Sprite().GetSurface();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(node->SetText(L"Two"));
    EXPECT_EQ(node->GetText(), L"Two");
    EXPECT_FLOAT_EQ(node->Sprite().GetHotSpotX(), 0.2f);
    EXPECT_FLOAT_EQ(node->Sprite().GetHotSpotY(), 0.8f);
    EXPECT_EQ(node->Sprite().GetTintG(), 20);
    // The new picture keeps the width given at the start, whatever the length of the text.
    EXPECT_EQ(node->Sprite().GetSurface()->GetWidth(), 60);

    // The node is still made with an unknown font and keeps its first text; SetText then returns
    // false and leaves "One" in place.
    content.font = "NoSuchFont";
    std::unique_ptr<LMapNode> unfonted = LMapNode::MakeText(engine_.services, NodePlace(), content);
    EXPECT_FALSE(unfonted->SetText(L"Two"));
    EXPECT_EQ(unfonted->GetText(), L"One");
}

}  // namespace
