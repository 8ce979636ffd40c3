/*
 * These tests drive LMap through loading maps and rooms from XML, numbering the nodes of a layer,
 * cloning, its calls to physics and the choice of a map file. Most of them write a small map into
 * the test folder, load it into an LMap made on the fixture's engine services, and compare the
 * layers and the log with what the file should give. Others build nodes by hand and insert them,
 * so the list rules can be seen without the loader. RecordingPhysics takes the place of real
 * physics and keeps the order of calls. Some tests change state that outlives an LMap, such as the
 * chooser, PATH or the shared particle file, and put it back at their end.
 */
#include "support/MapFixture.h"

#include "engine/IND_Particle.h"
#include "scene/MapFileChooser.h"
#include "scene/ScenePhysics.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// Records what the map asks of physics, reading each node while it still lives.
class RecordingPhysics : public ScenePhysics {
public:
    // The size of layer 4 goes into the record, so a test can tell whether the room's nodes were
    // already in place when physics was asked to load.
    void LoadRoomPhysics(LMap& map, const std::string& physicsFile) override
    {
        calls.push_back("load " + physicsFile + " " + std::to_string(map.GetLayer(4).size()));
    }
    void UnbindNode(const LMapNode& node) override { calls.push_back("node " + node.GetName()); }
    void UnbindMap(const LMap& map) override
    {
        // Each name follows a space, so an empty map records plain "map" and a map holding only b
        // records "map b". A call that came after the nodes had gone would show as a missing name.
        std::string names;
        for (int layer = 0; layer < LMap::kLayerCount; ++layer)
            for (const auto& node : map.GetLayer(layer))
                names += " " + node->GetName();
        calls.push_back("map" + names);
    }
    std::vector<std::string> calls;
};

// Gives one image node with all the attributes the loader requires, so a test can spoil exactly
// one thing. The name is put in unescaped and must not hold quotes or other XML markup.
std::string ImageElement(const std::string& name, int z, int layer = 4)
{
    return "<node item_id=\"" + name + "\" file_surface=\"resources/t/b.png\" x=\"1\" y=\"2\" z=\"" +
           std::to_string(z) + "\" layer=\"" + std::to_string(layer) + "\"/>";
}

class LMapTest : public MapFixture {
protected:
    // Writes each node as name@z in list order, for example "b@0". One comparison then covers both
    // the order in the layer and the z held by the sprite, which can differ once a script has
    // moved a node.
    std::vector<std::string> Names(const LMap& map, int layer)
    {
        std::vector<std::string> names;
        for (const auto& node : map.GetLayer(layer))
            names.push_back(node->GetName() + "@" + std::to_string(node->Sprite().GetPosZ()));
        return names;
    }

    // Makes a node that belongs to no map yet; the caller owns it until InsertNode takes it over.
    // Layer 4 is only its first value, as inserting sets the layer anew.
    std::unique_ptr<LMapNode> Node(const std::string& name)
    {
        NodePlace place;
        place.layer = 4;
        auto node = LMapNode::MakeImage(engine_.services, place, true, "resources/t/b.png");
        node->SetName(name);
        return node;
    }

    using Names_ = std::vector<std::string>;
};

// The warning names the node and what is wrong, so a maker finds it in the file.
TEST_F(LMapTest, MissingRequiredAttributesEndTheLoadAndKeepTheNodesBefore)
{
    // Each element is paired with the attributes that only its kind needs; the common ones are put
    // in front in the loop. The keys must match those of the second table below, because own.at
    // throws for a key it lacks.
    const std::map<std::string, std::string> full = {
        {"node", R"(file_surface="resources/t/b.png")"},
        {"animnode", R"(file_surface="resources/t/anim.xml" sequense="0")"},
        {"partnode", R"(file="resources/t/spark.xml")"},
        {"textnode", R"(width="50" height="20" font="TestFont" text="Hi")"},
    };
    const char* common[] = {"item_id", "x", "y", "z", "layer"};
    const std::map<std::string, std::vector<const char*>> own = {
        {"node", {"file_surface"}},
        {"animnode", {"file_surface", "sequense"}},
        {"partnode", {"file"}},
        {"textnode", {"width", "height", "font", "text"}},
    };
    struct Case {
        std::string element;
        std::string warning;
    };
    std::vector<Case> cases;
    for (const auto& kind : full) {
        std::vector<const char*> required(std::begin(common), std::end(common));
        required.insert(required.end(), own.at(kind.first).begin(), own.at(kind.first).end());
        for (const char* missing : required) {
            std::string attributes = std::string(R"(item_id="bad" x="1" y="2" z="0" layer="4" )") + kind.second;
            const std::string key = std::string(" ") + missing + "=\"";
            // The added space in front lets the first attribute match too, and shifts each hit so
            // that it is the attribute's index in the unpadded string. For x, the text
            // item_id="bad" fills 0 to 12 and the space 13, so at is 14. The closing quote is then
            // at 18, and erasing 18 - 14 + 1 = 5 characters removes x="1" whole.
            const size_t at = (" " + attributes).find(key);
            const size_t end = attributes.find('"', attributes.find('"', at) + 1);
            attributes.erase(at, end - at + 1);
            // Only the missing file of a partnode is reported under the particle heading; its
            // other missing attributes get the same heading as in the other kinds.
            const bool particles = kind.first == "partnode" && std::string(missing) == "file";
            // Without an item_id the warning has no name to give, so the expected text falls back
            // to the bare element.
            const std::string node =
                "<" + kind.first + (std::string(missing) == "item_id" ? "" : " item_id=\"bad\"") + ">";
            cases.push_back({"<" + kind.first + " " + attributes + "/>",
                             (particles ? "Game: Load map error: Error loading particles... "
                                        : "Game: Load map error: Invalid attributes! ") +
                                 node + ": no " + missing + "; it and the nodes after it are not loaded"});
        }
    }
    // A layer out of range names the node and the layer.
    for (int layer : {14, -1, 20})
        cases.push_back({ImageElement("bad", 0, layer), "Game: Load map error: Invalid attributes! <node item_id=\"bad\">: layer " +
                                                            std::to_string(layer) +
                                                            " is not 0 to 13; it and the nodes after it are not loaded"});
    cases.push_back({R"(<partnode item_id="bad" file="resources/t/spark.xml" x="1" y="2" z="0" layer="14"/>)",
                     "Game: Load map error: Invalid attributes! <partnode item_id=\"bad\">: layer 14 is not 0 to 13; "
                     "it and the nodes after it are not loaded"});
    // Here the attribute is there but its file can't be loaded. The warning then gives the path
    // and not the node, and the load still ends.
    cases.push_back({R"(<partnode item_id="bad" file="resources/t/none.xml" x="1" y="2" z="0" layer="4"/>)",
                     "Game: Load map error: Error loading particles: resources/t/none.xml"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        LMap map(engine_.services);
        LogWatch log;
        // The faulty element stands between two good ones. Finding "good" but not "late" shows
        // that the load stops at the fault, rather than skipping one node or throwing away what it
        // had made.
        EXPECT_FALSE(map.Load(WriteMap("missing.xml", ImageElement("good", 0) + c.element + ImageElement("late", 0))));
        EXPECT_EQ(log.Count("!Warning: " + c.warning + "\n"), 1) << log.NewText();
        EXPECT_NE(map.FindNode("good"), nullptr);
        EXPECT_EQ(map.FindNode("bad"), nullptr);
        EXPECT_EQ(map.FindNode("late"), nullptr);
    }
}

// One map goes through all the files in turn, so every step also tells what became of the content
// before it. The steps can't be reordered without changing what is expected of "kept" and of the
// game mode.
TEST_F(LMapTest, DamagedAndUnusualFiles)
{
    LMap map(engine_.services);
    ASSERT_TRUE(map.Load(WriteMap("first.xml", ImageElement("kept", 0), "game_mode=\"3\"")));
    EXPECT_EQ(map.GetGameMode(), 3);

    LogWatch log;
    WriteTestFile("resources/maps/damaged.xml", "<map><nodes><node item_id=");
    EXPECT_FALSE(map.Load("resources/maps/damaged.xml"));
    EXPECT_FALSE(map.Load("resources/maps/nothing_here.xml"));
    // Both failures share the opening words and differ in the reason: the XML parser's own message
    // for a file cut off inside an attribute, "not found" for an absent one.
    EXPECT_EQ(log.Count("!Warning: Game: Load map error: Can't open file: Error reading Attributes.\n"), 1) << log.NewText();
    EXPECT_EQ(log.Count("!Warning: Game: Load map error: Can't open file: not found\n"), 1);
    EXPECT_NE(map.FindNode("kept"), nullptr);  // an unreadable file changes nothing
    EXPECT_EQ(log.Count("Game: Loading map file: resources/maps/damaged.xml"), 1);

    WriteTestFile("resources/maps/nomap.xml", "<room><nodes/></room>");
    EXPECT_FALSE(map.Load("resources/maps/nomap.xml"));
    EXPECT_EQ(log.Count("!Warning: Game: Load map error: Can't find \"map\" section!"), 1);
    // This file could be parsed, so the old nodes are gone although nothing replaced them. The
    // game mode is still 3, as there was no map element to read a new one from.
    EXPECT_EQ(map.FindNode("kept"), nullptr);
    EXPECT_EQ(map.GetGameMode(), 3);

    WriteTestFile("resources/maps/nonodes.xml", "<map game_mode=\"-1\"/>");
    EXPECT_FALSE(map.Load("resources/maps/nonodes.xml"));
    EXPECT_EQ(log.Count("!Warning: Game: Load map error: Can't find \"nodes\" section!"), 1);
    // The attributes of the map element take effect even when the load fails afterwards for want
    // of a nodes section.
    EXPECT_EQ(map.GetGameMode(), -1);

    // Unknown kinds are skipped; a missing image leaves a node without picture.
    EXPECT_TRUE(map.Load(WriteMap("odd.xml", R"(<spritenode item_id="odd" x="1" y="2" z="0" layer="4"/>)" +
                                                 std::string(R"(<node item_id="blank" file_surface="resources/t/gone.png"
                                                               x="1" y="2" z="0" layer="4"/>)"))));
    EXPECT_EQ(map.FindNode("odd"), nullptr);
    ASSERT_NE(map.FindNode("blank"), nullptr);
    EXPECT_EQ(map.FindNode("blank")->GetSurface(), nullptr);
    // The point (1, 2) is the node's own position, so the miss comes from the lacking picture and
    // not from pointing beside it.
    EXPECT_FALSE(map.FindNode("blank")->HitTest(1, 2));
    EXPECT_EQ(log.Count("!Warning: LoadSurface: Error loading Resources:"), 1);
}

// Positions beyond a million pixels stand for "far off screen": kept there,
// so that what windows and games add to them stays inside the int range.
TEST_F(LMapTest, PositionsAreKeptWithinAMillionPixels)
{
    // The rows lie on both sides of the limit: 1000001 is cut to 1000000, while -999999 stays as
    // written. 4294967295 doesn't even fit a 32-bit int, so it must be limited without wrapping
    // round to -1. Whole numbers of this size are exact in a float, which allows the plain
    // equality below.
    const struct {
        const char* written;
        float read;
    } cases[] = {
        {"4294967295", 1000000.0f}, {"-4294967295", -1000000.0f}, {"2147483647", 1000000.0f},
        {"1000001", 1000000.0f},    {"-999999", -999999.0f},      {"512", 512.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string at = std::string("x=\"") + c.written + "\" y=\"" + c.written + "\"";
        LMap map(engine_.services);
        ASSERT_TRUE(map.Load(WriteMap("far.xml", R"(<node item_id="far" file_surface="resources/t/b.png" )" + at +
                                                     R"( z="0" layer="4"/><textnode item_id="words" font="TestFont" )"
                                                     R"(text="Hi" width="50" height="20" z="0" layer="4" )" +
                                                     at + "/>")));
        // Image and text nodes are both checked, so the limit has to hold for either kind of
        // element.
        for (const char* name : {"far", "words"}) {
            EXPECT_EQ(map.FindNode(name)->Sprite().GetPosX(), c.read) << name;
            EXPECT_EQ(map.FindNode(name)->Sprite().GetPosY(), c.read) << name;
        }
    }
}

TEST_F(LMapTest, LongTextsConvert)
{
    // The 1500 letters take two bytes each in UTF-8, 3000 in all, but must come back as 1500 wide
    // characters. A fixed buffer or a count taken in bytes would show up in the comparison.
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += "\xC3\xA9";  // é
    LMap map(engine_.services);
    ASSERT_TRUE(map.Load(WriteMap("long.xml", "<textnode item_id=\"long\" font=\"TestFont\" text=\"" + text +
                                                  "\" width=\"200\" height=\"40\" x=\"1\" y=\"2\" z=\"0\" layer=\"4\"/>")));
    EXPECT_EQ(map.FindNode("long")->GetText(), std::wstring(1500, L'\u00E9'));
}

TEST_F(LMapTest, InsertAndRemoveRenumberFromTheListPosition)
{
    LMap map(engine_.services);
    map.InsertNode(4, 0, Node("a"));
    map.InsertNode(4, 0, Node("b"));
    EXPECT_EQ(Names(map, 4), (Names_{"b@0", "a@1"}));
    // A position outside the list is moved to the nearest end: 99 appends and -5 puts in front.
    // From b, a the steps give b, a, c, then d, b, a, c, and then e goes in at index 2.
    map.InsertNode(4, 99, Node("c"));
    map.InsertNode(4, -5, Node("d"));
    map.InsertNode(4, 2, Node("e"));
    EXPECT_EQ(Names(map, 4), (Names_{"d@0", "b@1", "e@2", "a@3", "c@4"}));

    map.RemoveNode(map.FindNode("b"));
    EXPECT_EQ(Names(map, 4), (Names_{"d@0", "e@1", "a@2", "c@3"}));

    // A script moved "e" to the top; removing it still renumbers the nodes behind it.
    map.FindNode("e")->SetPosition(1, 2, 50);
    map.FindNode("d")->SetPosition(1, 2, 40);
    map.RemoveNode(map.FindNode("e"));
    // "e" sat at index 1, so only the nodes from there on get their index as z: "a" 1 and "c" 2.
    // "d" stands before it and keeps the 40 the script gave it.
    EXPECT_EQ(Names(map, 4), (Names_{"d@40", "a@1", "c@2"}));

    std::unique_ptr<LMapNode> stranger = Node("x");  // never held by the map
    // The stranger must be left alone by the map, because the unique_ptr here still owns it and
    // will delete it.
    map.RemoveNode(stranger.get());
    map.RemoveNode(nullptr);
    EXPECT_EQ(Names(map, 4), (Names_{"d@40", "a@1", "c@2"}));
}

TEST_F(LMapTest, SortingByZKeepsTiesInOrderAndEveryZ)
{
    LMap map(engine_.services);
    for (const char* name : {"a", "b", "c", "d"})
        map.InsertNode(0, 99, Node(name));
    map.FindNode("a")->SetPosition(0, 0, 7);
    map.FindNode("c")->SetPosition(0, 0, 1);
    map.SortLayerByZ(0);
    // Before the sort the z values are a 7, b 1, c 1 and d 3. "b" and "c" tie and stay in list
    // order, and the values are kept as they are instead of being renumbered from 0 to 3.
    EXPECT_EQ(Names(map, 0), (Names_{"b@1", "c@1", "d@3", "a@7"}));
    // Layers outside 0 to 13 have nothing to sort; the calls only have to return.
    map.SortLayerByZ(14);
    map.SortLayerByZ(-1);
}

TEST_F(LMapTest, FindNodeSearchesLayersFromZero)
{
    LMap map(engine_.services);
    map.InsertNode(4, 0, Node("twin"));
    map.InsertNode(2, 0, Node("twin"));
    map.InsertNode(2, 5, Node("twin"));
    // Three nodes share the name. Layer 2 wins over layer 4 although its nodes were inserted
    // later, and within layer 2 the first in the list is taken.
    EXPECT_EQ(map.FindNode("twin"), map.GetLayer(2)[0].get());
    // The helper made the node for layer 4, so the 2 shows that InsertNode writes the layer into
    // the node.
    EXPECT_EQ(map.FindNode("twin")->GetLayer(), 2);
    EXPECT_EQ(map.FindNode("twi"), nullptr);
    // A layer out of range gives null. The node was already handed over by then, so the caller
    // doesn't get it back.
    EXPECT_EQ(map.InsertNode(14, 0, Node("nowhere")), nullptr);
    EXPECT_EQ(map.FindNode("nowhere"), nullptr);
    EXPECT_TRUE(map.GetLayer(-1).empty());
}

TEST_F(LMapTest, ClonesTakeTheSourcesLook)
{
    LMap map(engine_.services);
    ASSERT_TRUE(map.Load(WriteMap("clone.xml",
                                  ImageElement("under", 0) +
                                      R"(<node item_id="src" file_surface="resources/t/a.png" x="10" y="20" z="1"
                                               layer="4" scale="2" trans="100" mirror_x="1" tint_g="7" angle="15"
                                               blend_mode="1" if_wrap="1" region_width="30" region_height="8"/>
                                         <partnode item_id="fire" file="resources/t/spark.xml" x="5" y="6" z="0" layer="6"/>)")));
    LMapNode* copy = map.CloneNode(*map.FindNode("src"));
    ASSERT_NE(copy, nullptr);
    // The copy carries no name, so looking up "src" still leads to the original.
    EXPECT_EQ(copy->GetName(), "");
    EXPECT_TRUE(copy->IsPickable());
    EXPECT_FLOAT_EQ(copy->Sprite().GetScaleY(), 2.0f);
    EXPECT_EQ(copy->Sprite().GetTransparency(), 100);
    EXPECT_TRUE(copy->Sprite().GetMirrorX());
    EXPECT_EQ(copy->Sprite().GetTintG(), 7);
    EXPECT_FLOAT_EQ(copy->Sprite().GetAngleZ(), 15.0f);
    EXPECT_EQ(copy->Sprite().GetOverlay(), 1);
    EXPECT_TRUE(copy->Sprite().IfWrap());
    EXPECT_EQ(copy->Sprite().GetRegionWidth(), 30);
    // The copy takes the source's index and pushes the source back: "under" stays at 0, the copy
    // gets 1, and "src" moves from 1 to 2 with its z following.
    EXPECT_EQ(map.GetLayer(4)[1].get(), copy);
    EXPECT_EQ(map.FindNode("src")->Sprite().GetPosZ(), 2);

    LMapNode* spark = map.CloneParticleNode(map.FindNode("fire"), "fire2");
    ASSERT_NE(spark, nullptr);
    // The clone needs a particle of its own, loaded from the same file; with a shared one,
    // stopping or moving either node would act on both.
    EXPECT_NE(spark->GetParticle(), map.FindNode("fire")->GetParticle());
    EXPECT_EQ(spark->GetParticleFile(), "resources/t/spark.xml");
    EXPECT_EQ(map.GetLayer(6)[1].get(), spark);
    EXPECT_EQ(map.CloneParticleNode(nullptr, "none"), nullptr);
}

TEST_F(LMapTest, RoomParticlesFollowTheGameMode)
{
    // The room file written below holds only an image, so both particle nodes can come only from
    // this shared file. Its two sections are taken by game mode: -1 takes neither, 0 takes nodes,
    // and 1 takes nodes_HO as well.
    WriteTestFile("resources/maps/roomPart.xml",
                  R"(<map><nodes><partnode item_id="shared" file="resources/t/spark.xml" x="1" y="2" z="0" layer="11"/></nodes>
                     <nodes_HO><partnode item_id="shared_HO" file="resources/t/spark.xml" x="1" y="2" z="0" layer="11"/></nodes_HO></map>)");
    const struct {
        int gameMode;
        bool shared, sharedHO;
    } cases[] = {{-1, false, false}, {0, true, false}, {1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode);
        LMap map(engine_.services);
        ASSERT_TRUE(map.LoadRoom(WriteMap("room.xml", ImageElement("thing", 0),
                                          "game_mode=\"" + std::to_string(c.gameMode) + "\"")));
        EXPECT_EQ(map.FindNode("shared") != nullptr, c.shared);
        EXPECT_EQ(map.FindNode("shared_HO") != nullptr, c.sharedHO);
        EXPECT_EQ(map.HasParticles(), c.shared);
        if (c.shared) {
            EXPECT_TRUE(map.FindNode("shared")->IsShown());
            EXPECT_TRUE(map.FindNode("shared")->GetParticle()->IsEmitting(0));
        }
    }

    // A broken shared node ends the room load quietly, keeping what was made.
    WriteTestFile("resources/maps/roomPart.xml",
                  R"(<map><nodes><partnode item_id="shared" file="resources/t/spark.xml" x="1" y="2" z="0" layer="11"/>
                     <partnode item_id="broken" x="1" y="2" z="0" layer="11"/></nodes></map>)");
    LMap map(engine_.services);
    LogWatch log;
    EXPECT_FALSE(map.LoadRoom(WriteMap("room.xml", ImageElement("thing", 0))));
    // An ordinary map load would log a warning for the missing file attribute. Here the false
    // result is the only sign of it.
    EXPECT_EQ(log.Count("!Warning"), 0);
    EXPECT_NE(map.FindNode("shared"), nullptr);
    // Left in the test folder, the broken file would make a later LoadRoom that reads it fail just
    // as this one did.
    std::filesystem::remove(TestFolder() + "resources/maps/roomPart.xml");
}

TEST_F(LMapTest, PhysicsIsUnboundBeforeNodesGoAndLoadedWithTheRoom)
{
    // Declared outside the inner block because the map calls it once more while being destroyed,
    // so it has to outlive the map.
    RecordingPhysics physics;
    {
        LMap map(engine_.services, &physics);
        ASSERT_TRUE(map.LoadRoom(WriteMap("phys.xml", ImageElement("a", 0) + ImageElement("b", 1))));
        // The physics path is built from the map's, phys.xml giving phys_phys.xml. The 2 at the
        // end shows that both nodes existed before physics was loaded.
        EXPECT_EQ(physics.calls,
                  (Names_{"map", "load resources/maps/phys_phys.xml 2"}));  // the empty map was cleared first
        physics.calls.clear();
        map.RemoveNode(map.FindNode("a"));
        EXPECT_EQ(physics.calls, (Names_{"node a"}));
        physics.calls.clear();
        EXPECT_FALSE(map.LoadRoom(WriteMap("phys_bad.xml", ImageElement("c", 0) + "<node item_id=\"d\"/>")));
        // "map b" comes from clearing the old room and "map c" from the load that failed at "d".
        // No load is recorded, so a room that is only half read gets no physics.
        EXPECT_EQ(physics.calls, (Names_{"map b", "map c"}));
        physics.calls.clear();
    }
    // "c" stayed in the map after the failed load, so destroying the map reports it again.
    EXPECT_EQ(physics.calls, (Names_{"map c"}));

    // Without physics a present physics file is logged and skipped.
    WriteTestFile("resources/maps/plain_phys.xml", "<boost_serialization/>");
    LMap plain(engine_.services);
    LogWatch log;
    EXPECT_TRUE(plain.LoadRoom(WriteMap("plain.xml", ImageElement("a", 0))));
    EXPECT_EQ(log.Count("physics file skipped: resources/maps/plain_phys.xml"), 1);
}

TEST_F(LMapTest, AnEmptyRoomPathAsksTheFileChooser)
{
    std::vector<std::string> asked;
    std::string answer = WriteMap("chosen.xml", ImageElement("chosen", 0));
    // The chooser holds references to asked and answer, which is why it is reset before this test
    // ends. Emptying answer later acts as a dialog closed without a choice.
    SetMapFileChooser([&](const std::string& title, bool open) {
        asked.push_back(title + (open ? " open" : " save"));
        return answer;
    });
    LMap map(engine_.services);
    EXPECT_TRUE(map.LoadRoom(""));
    EXPECT_NE(map.FindNode("chosen"), nullptr);
    answer.clear();
    EXPECT_FALSE(map.LoadRoom(""));
    EXPECT_EQ(asked, (Names_{"Choose a LMap file open", "Choose a LMap file open"}));
    SetMapFileChooser(nullptr);
}

TEST_F(LMapTest, TheDesktopChooserRunsZenityWithoutAShell)
{
    TempFolder bin;
    // A stand-in zenity that answers with its arguments, one per line.
    const std::string zenity = bin.Write("zenity", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done\n");
    // The script must be executable, or it could not be started by its name through PATH.
    std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
    // The old value is copied into a string, because the pointer from getenv may no longer hold
    // once setenv has run.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is searched from left to right, so the script is found ahead of any zenity installed on
    // the machine.
    setenv("PATH", (bin.Path() + ":/usr/bin:/bin").c_str(), 1);

    // A shell would split this title at its spaces and end the command at the semicolon. Coming
    // back as one unbroken line, it was passed on as a single argument.
    const std::string save = ChooseFileWithZenity("Save the state; really", false);
    // The script ends its last line with a newline too, but the result must come without it, as it
    // would otherwise become part of the chosen path.
    EXPECT_EQ(save, "--file-selection\n--title=Save the state; really\n--file-filter=XML | *.xml\n--save\n"
                    "--confirm-overwrite");
    const std::string open = ChooseFileWithZenity("Open", true);
    EXPECT_EQ(open.find("--save"), std::string::npos);
    EXPECT_EQ(open.find("--confirm-overwrite"), std::string::npos);

    TempFolder empty;
    // With an empty folder as the whole PATH no zenity can be found, even where one is installed.
    setenv("PATH", empty.Path().c_str(), 1);
    LogWatch log;
    EXPECT_EQ(LMap::ChooseMapFile("Open", true), "");
    EXPECT_EQ(log.Count("!Warning: ChooseMapFile: no file dialog (zenity) is installed"), 1);
    // PATH belongs to the whole process, so tests that run later would otherwise find no programs.
    setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
