// The sample game's chapter one played through the real quest manager, with
// the in-game interface and the search bar on its own pictures and texts.
#include "core/DebugLog.h"
#include "engine/IND_Particle.h"
#include "scene/LMap.h"
#include "scene/LMapQuestScene.h"
#include "support/GoldenFrame.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIText.h"
#include "support/UiWorld.h"
#include "ui/DiaryButton.h"
#include "ui/HintButton.h"
#include "ui/InventorySlot.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

// Diary pages the scripts add reach the bar as the profiles pass them on.
class PagesToBar : public QuestPlayer {
public:
    explicit PagesToBar(DiaryPageListener& bar) : bar_(bar) {}
    bool HasCurrentPlayer() const override { return true; }
    std::string GetHOGroupID() const override { return ""; }
    void AddDiaryPage(const std::string& page) override { bar_.OnDiaryPageAdded(page); }
    void AddGeneralDiaryPage(const std::string& page) override { bar_.OnDiaryPageAdded(page); }
    void ResetProgress() override {}

private:
    DiaryPageListener& bar_;
};

std::string LogText()
{
    std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleInterfaceTest : public ::testing::Test {
protected:
    SampleInterfaceTest()
    {
        os::SetProgramFolder(kSource);
        IND_Particle::InitClass(engine_.engine->Window, engine_.engine->Render, false);
        TextMap* texts = TextMap::Instance();
        texts->Clear();
        const std::pair<const char*, int> files[] = {{"textui.xml", 0},  {"text.xml", 1},     {"textStory.xml", 1},
                                                     {"textAny.xml", 3}, {"textDiary.xml", 4}};
        for (const auto& [file, table] : files)
            EXPECT_TRUE(texts->LoadTexts(kSource + "resources/text/" + file, table)) << file;
        EXPECT_TRUE(settings_.LoadSettings());
        AddFonts();
        EngineClock::UseManual(1000);

        QuestServices services;
        services.rooms = &rooms_;
        services.timers = &timers_;
        services.vars = VarDatabase::Instance();
        services.resources = &resources_;
        services.userFolder = user_.Path();
        quest_ = std::make_unique<QUItemManager>(services);
        quest_->SetSceneMap(&scene_);

        InterfaceServices ui;
        ui.engine = engine_.engine;
        ui.resources = &resources_;
        ui.settings = VarDatabase::Instance();
        ui.timers = &timers_;
        ui.sound = &sound_;
        ui.texts = texts;
        ui.toolkit = GUIManager::Instance();
        ui.fonts = IND_TTF_FontManager::Instance();
        ui.widgets = &widgets_;
        ui.quest = quest_.get();
        ui.rooms = &rooms_;
        ui.scene = &scene_;
        gui_ = std::make_unique<OstrelGUI>(
            BaseGUI::Services{engine_.engine, &resources_, VarDatabase::Instance(), &timers_, &soundManager_}, ui);
        gui_->BaseGUI::Init();
        gui_->Init();
        bar_ = std::make_shared<OstrelInventory>(ui, gui_.get());
        bar_->SetVisible(false);
        bar_->Init(0, 0, 1024, 768, 51, "Inventory");

        QuestHooks hooks;
        hooks.speech = gui_.get();
        hooks.searchBar = bar_.get();
        pages_ = std::make_unique<PagesToBar>(*bar_);
        hooks.player = pages_.get();
        quest_->SetHooks(hooks);
        quest_->Init("resources\\quitem\\RoomMapList.xml");
        quest_->SetCountersEnabled(true);
        engine_.engine->Render->EndScene();
    }
    ~SampleInterfaceTest() override
    {
        bar_->Release();
        gui_->BaseGUI::Release();
        gui_->Release();
        quest_.reset();
        TextMap::Instance()->Clear();
        VarDatabase::Instance()->Clear();
        IND_Particle::EndClass();
        EngineClock::UseReal();
    }

    static void AddFonts()
    {
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        fonts->AddFont("SearchBarHOButtonFont", dejavu + "DejaVuSans.ttf", 16, false, false);
        fonts->AddFont("WindowHeaderFont", dejavu + "DejaVuSans-Bold.ttf", 26, false, false);
        fonts->AddFont("ShowSayFont", dejavu + "DejaVuSerif.ttf", 18, false, true);
    }

    // Frames of the game as the board runs them: the quest, the bar, the
    // bubble and the interface.
    void Play(int ms, int step = 20)
    {
        for (int t = 0; t < ms; t += step) {
            EngineClock::Advance(uint64_t(step));
            engine_.engine->Render->EndScene();
            gui_->ShowTooltip("", 0, 0, 0, 0, 1024, 768);
            quest_->Update();
            if (bar_->IsVisible()) {
                bar_->Update(0, 0, 0);
                bar_->Render();
            }
            gui_->UpdateSay();
            gui_->Update();
        }
    }

    // The board's after-load step.
    void LevelLoaded()
    {
        bar_->SetVisible(true);
        bar_->Show();
    }

    std::vector<std::string> InventoryIds() const
    {
        std::vector<std::string> ids;
        for (const InventoryItem& item : quest_->GetInventory().Items())
            ids.push_back(item.IItemID);
        return ids;
    }

    // The bar shows the inventory as a room without hidden objects does:
    // each item in its slot, in full colour and clickable, the slots after
    // them locked.
    void ExpectPlainInventoryBar()
    {
        const std::vector<std::string> items = InventoryIds();
        for (int k = 0; k < OstrelInventory::kSlotCount; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            const InventorySlot& slot = *bar_->GetSlot(k);
            const bool filled = std::size_t(k) < items.size();
            EXPECT_EQ(slot.GetItemId(), filled ? items[std::size_t(k)] : "Lock");
            EXPECT_EQ(slot.GetPictureCount(), 1u);
            EXPECT_TRUE(slot.IsPictureActive(slot.GetItemId()));
            EXPECT_EQ(slot.GetButton()->IsEnabled(), filled);
        }
    }

    // The hint's sparkle (the node's "HOhint" copy) lies on the node.
    void ExpectSparkleOn(const std::string& node)
    {
        const LMapNode* sparkle = map_.FindNode(node + "HOhint");
        const LMapNode* target = map_.FindNode(node);
        ASSERT_NE(sparkle, nullptr);
        ASSERT_NE(target, nullptr);
        EXPECT_FLOAT_EQ(sparkle->Sprite().GetPosX(), target->Sprite().GetPosX());
        EXPECT_FLOAT_EQ(sparkle->Sprite().GetPosY(), target->Sprite().GetPosY());
    }

    // A room change as the board makes it: the working state loaded with the
    // room to enter, the bar set up for it and shown.
    bool ChangeRoom(const char* room)
    {
        if (!quest_->LoadActiveState(QUItemManager::kActiveStateFile, true, room, "currentPlayer"))
            return false;
        bar_->Refresh();
        LevelLoaded();
        return true;
    }

    // The slot's cell of the bar as drawn now, in rows of RGBA bytes.
    std::vector<uint8_t> SlotPixels(int index)
    {
        IND_Render* render = engine_.engine->Render;
        render->BeginScene();
        render->SetViewPort2d(0, 0, 1024, 768);
        render->ClearViewPort(0, 0, 0);
        bar_->Render();
        const std::vector<uint8_t> frame = render->ReadPixels();
        render->EndScene();
        const InventorySlot& slot = *bar_->GetSlot(index);
        const int left = int(slot.GetX()), top = bar_->GetRect().y + int(slot.GetY());
        std::vector<uint8_t> cell;
        for (int y = top; y < top + slot.GetFrameHeight(); ++y)
            cell.insert(cell.end(), frame.begin() + (y * 1024 + left) * 4,
                        frame.begin() + (y * 1024 + left + slot.GetFrameWidth()) * 4);
        return cell;
    }

    DummyEngine engine_;
    SharedResources resources_{kSource + "resources/"};
    BaseResources settings_{kSource + "resources/"};
    SceneServices services_{*engine_.engine, resources_, *TextMap::Instance(), *IND_TTF_FontManager::Instance()};
    LMap map_{services_};
    LMapQuestScene scene_{map_, resources_};
    RoomMapList rooms_;
    TimerManager timers_;
    SoundManager soundManager_;
    RecordingSound sound_;
    WidgetManager widgets_{&timers_};
    TempFolder user_;
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<OstrelGUI> gui_;
    std::shared_ptr<OstrelInventory> bar_;
    std::unique_ptr<PagesToBar> pages_;
};

TEST_F(SampleInterfaceTest, ChapterOneThroughTheInterface)
{
    const std::string::size_type logStart = LogText().size();
    QUItemManager& q = *quest_;
    q.EnterRoom(rooms_.GetFirstRoomID());
    bar_->ApplySettings();
    LevelLoaded();
    Play(1200);
    EXPECT_TRUE(bar_->IsShowing());
    EXPECT_EQ(bar_->GetAlpha(), 255.0);

    // The lamp: Mira's line in the bubble, fading in.
    q.ClickItem("ws_lamp");
    Play(400);
    EXPECT_EQ(gui_->GetSayTextId(), "ws_lamp_say_light");
    EXPECT_GT(gui_->GetBubbleAlpha(), 100.0f);
    EXPECT_TRUE(gui_->GetBubble().IsShow());

    // Items go into the slots; the rest stay locked.
    q.ClickItem("ws_drawer");
    for (const char* id : {"ws_key", "ws_oilcan", "ws_gear"}) {
        q.ClickItem(id);
        Play(200);
    }
    EXPECT_EQ(bar_->GetSlot(0)->GetItemId(), "ws_key");
    EXPECT_EQ(bar_->GetSlot(1)->GetItemId(), "ws_oilcan");
    EXPECT_EQ(bar_->GetSlot(2)->GetItemId(), "ws_gear");
    EXPECT_EQ(bar_->GetSlot(3)->GetItemId(), "Lock");
    EXPECT_NE(bar_->GetSlot(0)->GetPicture("ws_key")->GetSurface(), nullptr);

    // The slot under the mouse names its item above the bar.
    bar_->OnSlotMouseMove(bar_->GetSlot(0)->GetButton(), 0, 0, 1);
    Play(100);
    EXPECT_TRUE(gui_->IsTooltipWanted());
    EXPECT_EQ(gui_->GetTooltipText()->GetText(), L"Brass key");
    bar_->OnSlotMouseMove(bar_->GetSlot(0)->GetButton(), 0, 0, 0);

    // A hint, used on the gear's slot: Mira's advice, and the disc greys
    // and recharges.
    bar_->ActivateHint();
    HintButton& hint = *bar_->GetHintButton();
    ASSERT_TRUE(hint.IsActive());
    bar_->OnSlotClick(bar_->GetSlot(2)->GetButton(), 0, 0, 0);
    Play(100);
    EXPECT_TRUE(hint.IsRecharging());
    EXPECT_EQ(gui_->GetSayTextId(), "ws_gear_say_hint");
    Play(5000, 50);
    EXPECT_NEAR(hint.GetCharge(), 50.0f, 1.0f);
    Play(5200, 50);
    EXPECT_FALSE(hint.IsRecharging());
    EXPECT_TRUE(hint.HasEffects());

    // The oil can in hand is a shadow; its click on the gear oils it.
    bar_->OnSlotClick(bar_->GetSlot(1)->GetButton(), 0, 0, 0);
    Play(1200);
    EXPECT_EQ(q.GetInventory().GetActiveID(), "ws_oilcan");
    EXPECT_FALSE(bar_->GetSlot(1)->IsPictureActive("ws_oilcan"));
    EXPECT_EQ(bar_->GetSlot(1)->GetPicture("ws_oilcan")->GetTintR(), 0);
    bar_->OnSlotClick(bar_->GetSlot(2)->GetButton(), 0, 0, 0);
    Play(200);
    EXPECT_TRUE(q.GetInventory().Contains("ws_gear_oiled"));
    EXPECT_EQ(bar_->GetSlot(0)->GetItemId(), "ws_key");
    EXPECT_EQ(bar_->GetSlot(1)->GetItemId(), "ws_gear_oiled");

    // Up to the attic: the hidden objects as a list.
    ASSERT_TRUE(q.SetActiveInventoryItem("ws_key"));
    q.ClickItem("ws_hatch");
    Play(1700);
    ASSERT_TRUE(ChangeRoom("Attic"));
    Play(200);
    ASSERT_EQ(q.GetHOMode(), 1);
    ASSERT_EQ(q.GetHOList().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar_->GetListMark(i), OstrelInventory::kMarkShown) << i;
    EXPECT_FALSE(bar_->GetSlot(0)->IsShown());
    for (const char* id : {"at_tweezers", "at_loupe", "at_oilcan", "at_quill", "at_amberdisc"}) {
        q.ClickItem(id);
        Play(100);
    }
    Play(2500);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar_->GetListMark(i), OstrelInventory::kMarkFound) << i;
    EXPECT_EQ(bar_->GetListButton(0)->GetTransparency(), 128);
    // Each entry found while shown burns away in the room's embers.
    for (const char* fire : {"InventoryFire0", "InventoryFire1", "InventoryFire2"})
        EXPECT_NE(scene_.FindNode(fire), nullptr) << fire;
    EXPECT_TRUE(q.GetInventory().Contains("at_amberdisc"));

    // The script's diary page set the pen going at once; back down the
    // hatch, the bar shows the inventory again.
    EXPECT_FALSE(DiaryButton::IsPageAddedPending());
    q.ClickItem("at_hatch");
    ASSERT_TRUE(ChangeRoom("Workshop"));
    Play(200);
    EXPECT_EQ(q.GetHOMode(), 0);
    EXPECT_TRUE(bar_->GetSlot(0)->IsShown());
    EXPECT_TRUE(q.GetInventory().Contains("at_amberdisc"));

    IND_Render* render = engine_.engine->Render;
    render->BeginScene();
    render->SetViewPort2d(0, 0, 1024, 768);
    render->ClearViewPort(0, 0, 0);
    bar_->Render();
    EXPECT_TRUE(MatchesGolden(*render, 1024, 768, "ui/sample_bar.png", 2));
    render->EndScene();

    // The oiled gear goes into the clock.
    ASSERT_EQ(bar_->GetSlot(0)->GetItemId(), "ws_gear_oiled");
    bar_->OnSlotClick(bar_->GetSlot(0)->GetButton(), 0, 0, 0);
    Play(200);
    ASSERT_EQ(q.GetInventory().GetActiveID(), "ws_gear_oiled");
    q.ClickItem("ws_clock");
    Play(200);
    EXPECT_FALSE(q.GetInventory().Contains("ws_gear_oiled"));

    // Up through the attic to the belfry: the wedge goes into the slot after
    // the disc's; the odds and ends on the floor are only looked at.
    q.ClickItem("ws_hatch");
    ASSERT_TRUE(q.LoadActiveState(QUItemManager::kActiveStateFile, true, "Attic", "currentPlayer"));
    q.ClickItem("at_ladder");
    ASSERT_TRUE(ChangeRoom("Belfry"));
    Play(200);
    for (const char* id : {"bf_wedge", "bf_rope", "bf_weight", "bf_spring", "bf_pin", "bf_cog"}) {
        q.ClickItem(id);
        Play(100);
    }
    ASSERT_EQ(q.GetInventory().Items().size(), 2u);
    EXPECT_EQ(bar_->GetSlot(0)->GetItemId(), "at_amberdisc");
    EXPECT_EQ(bar_->GetSlot(1)->GetItemId(), "bf_wedge");
    EXPECT_EQ(bar_->GetSlot(2)->GetItemId(), "Lock");
    EXPECT_EQ(gui_->GetSayTextId(), "bf_cog_say_look");
    bar_->OnSlotClick(bar_->GetSlot(1)->GetButton(), 0, 0, 0);
    Play(200);
    ASSERT_EQ(q.GetInventory().GetActiveID(), "bf_wedge");
    q.ClickItem("bf_crate");
    EXPECT_TRUE(DiaryButton::IsPageAddedPending());
    Play(200);
    EXPECT_FALSE(q.GetInventory().Contains("bf_wedge"));
    EXPECT_EQ(bar_->GetSlot(1)->GetItemId(), "Lock");
    EXPECT_EQ(gui_->GetSayTextId(), "bf_crate_say_wedged");
    EXPECT_FALSE(DiaryButton::IsPageAddedPending());
    // The pen writes one stroke for the page and then rests.
    const IND_Entity2d& pen = bar_->GetDiaryButton()->GetPen();
    ASSERT_NE(pen.GetAnimation(), nullptr);
    EXPECT_FALSE(pen.IsAnimationEnded());
    Play(1000);
    EXPECT_TRUE(pen.IsAnimationEnded());

    // Through the door into the clockwork: the groups as pictures, a group
    // found whole shows its picture, flashes and runs its completion list.
    q.ClickItem("bf_door");
    ASSERT_TRUE(ChangeRoom("Clockwork"));
    Play(200);
    ASSERT_EQ(q.GetHOMode(), 2);
    ASSERT_EQ(q.GetHOList().size(), 3u);
    // The groups take the slots in the order of their names.
    EXPECT_TRUE(bar_->GetSlot(1)->HasPicture("cw_hourhand"));
    EXPECT_TRUE(bar_->GetSlot(1)->HasPicture("cw_minutehand"));
    for (const char* id : {"cw_hourhand", "cw_minutehand"}) {
        q.ClickItem(id);
        Play(100);
    }
    Play(1500);
    EXPECT_EQ(bar_->GetSlot(1)->GetItemId(), "cw_hands");
    EXPECT_NE(scene_.FindNode("EncItemCompletecw_hands"), nullptr);
    EXPECT_EQ(gui_->GetSayTextId(), "cw_say_hands_complete");
    // The last find completes the chime: the bar completes it as any other
    // group before it leaves the pictures.
    for (const char* id : {"cw_windkey", "cw_striker", "cw_chimebell"}) {
        q.ClickItem(id);
        Play(100);
    }
    EXPECT_NE(scene_.FindNode("EncItemCompletecw_chime"), nullptr);
    EXPECT_EQ(gui_->GetSayTextId(), "cw_say_chime_complete");
    Play(2500);
    EXPECT_EQ(q.CountOpenHOGroups(), 0);
    // Nothing is left to find: the bar shows the inventory, where the
    // completed pictures went; on the way out Mira sets them back in the works.
    EXPECT_EQ(InventoryIds(), (std::vector<std::string>{"at_amberdisc", "cw_hands", "cw_chime"}));
    ExpectPlainInventoryBar();
    q.ClickItem("cw_door");
    EXPECT_EQ(InventoryIds(), std::vector<std::string>{"at_amberdisc"});

    // Back into the finished clockwork: the inventory again, not pictures
    // of things found mixed with the inventory's.
    ASSERT_TRUE(q.LoadActiveState(QUItemManager::kActiveStateFile, true, "Belfry", "currentPlayer"));
    q.ClickItem("bf_door");
    ASSERT_TRUE(ChangeRoom("Clockwork"));
    Play(1200);
    EXPECT_EQ(q.GetHOMode(), 0);
    ExpectPlainInventoryBar();
    EXPECT_EQ(gui_->GetSayTextId(), "cw_say_enter_done");

    // Every interface picture loaded.
    const std::string log = LogText().substr(logStart);
    EXPECT_EQ(log.find("images\\gui"), std::string::npos) << log;
    EXPECT_EQ(log.find("images/gui"), std::string::npos) << log;
}

// The gear oiled with the hint on (its list run as a script would run it:
// a click on a slot with the hint on asks for the slot's hint), the mouse
// resting on the gear's slot: the slot the gear left is empty and looks it
// (no hint frame lit in it), and names nothing.
TEST_F(SampleInterfaceTest, AnEmptiedSlotLooksAndIsNamedLikeAnEmptyOne)
{
    QUItemManager& q = *quest_;
    q.EnterRoom(rooms_.GetFirstRoomID());
    bar_->ApplySettings();
    LevelLoaded();
    Play(1200);
    const std::vector<uint8_t> empty = SlotPixels(2);
    q.ClickItem("ws_drawer");
    for (const char* id : {"ws_key", "ws_oilcan", "ws_gear"})
        q.ClickItem(id);
    Play(1200);
    ASSERT_EQ(bar_->GetSlot(2)->GetItemId(), "ws_gear");
    EXPECT_NE(SlotPixels(2), empty);

    // The oil can in hand; the hint lights the filled slots' frames.
    bar_->OnSlotClick(bar_->GetSlot(1)->GetButton(), 0, 0, 0);
    Play(100);
    ASSERT_EQ(q.GetInventory().GetActiveID(), "ws_oilcan");
    bar_->ActivateHint();
    Play(100);
    ASSERT_TRUE(q.IsHintActive());
    bar_->OnSlotMouseMove(bar_->GetSlot(2)->GetButton(), 0, 0, 1);
    Play(100);
    EXPECT_EQ(gui_->GetTooltipText()->GetText(), L"Dusty gear");
    q.RunTasks(q.FindItem("ws_gear")->GetClickTasks("clickInventory"), false, false);
    Play(100);
    ASSERT_TRUE(q.GetInventory().Contains("ws_gear_oiled"));
    ASSERT_EQ(bar_->GetSlot(2)->GetItemId(), "Lock");
    EXPECT_FALSE(gui_->IsTooltipWanted());

    bar_->CancelHint();
    Play(1200);
    EXPECT_FALSE(q.IsHintActive());
    EXPECT_TRUE(SlotPixels(2) == empty) << "the emptied slot differs from an empty one";
    bar_->OnSlotMouseMove(bar_->GetSlot(2)->GetButton(), 0, 0, 0);
    Play(100);
    EXPECT_FALSE(gui_->IsTooltipWanted());
}

// The tutorial's third page says that what is found goes to the bar: its
// arrow there points into the first slot, its tip (bobbing ten pixels either
// way) never on the "Menu" label above the slots.
TEST_F(SampleInterfaceTest, TheTutorialArrowToTheBarPointsIntoASlot)
{
    quest_->EnterRoom(rooms_.GetFirstRoomID());
    bar_->ApplySettings();
    LevelLoaded();
    Play(200);
    LMap page(services_);
    ASSERT_TRUE(page.Load("resources\\maps\\tutorial\\TutorialPage3.xml"));
    const LMapNode* target = page.FindNode("SearchBarTutorialTargetVoid");
    ASSERT_NE(target, nullptr);
    const int barY = bar_->GetRect().y;
    const GUIRect slot = bar_->GetSlot(0)->GetButton()->GetRect();
    const GUIRect menu = bar_->GetMenuButton()->GetRect();
    const float x = target->Sprite().GetPosX();
    for (const float bob : {-10.0f, 10.0f}) {
        const float y = target->Sprite().GetPosY() + bob - float(barY);
        EXPECT_TRUE(x > slot.left && x < slot.right && y > slot.top && y < slot.bottom) << x << "," << y;
        EXPECT_FALSE(x >= menu.left && x <= menu.right && y >= menu.top && y <= menu.bottom) << x << "," << y;
    }
}

}  // namespace

// A hint asked on a line of the Attic's list sparkles where the player can
// find something of that line now: on the tool still missing, the quill, the
// disc.
TEST_F(SampleInterfaceTest, AHintOnAnAtticLineSparklesOnWhatIsStillToFind)
{
    QUItemManager& q = *quest_;
    q.EnterRoom("Attic");
    bar_->ApplySettings();
    LevelLoaded();
    Play(1200);
    for (const char* id : {"at_tweezers", "at_loupe"}) {
        q.ClickItem(id);
        Play(100);
    }
    Play(2500);
    struct Line {
        const char* name;
        const char* sparkledOn;
    };
    const Line lines[] = {{"HO_Tools", "at_oilcan"}, {"at_quill", "at_quill"}, {"HO_Amberdisc", "at_amberdisc"}};
    const std::vector<HOListEntry>& list = q.GetHOList();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&line](const HOListEntry& e) { return e.name == line.name; });
        ASSERT_NE(entry, list.end());
        ASSERT_FALSE(entry->done);
        bar_->ActivateHint();
        ASSERT_TRUE(bar_->GetHintButton()->IsActive());
        bar_->OnHOItemClick(bar_->GetListButton(int(entry - list.begin())), 0, 0, 0);
        Play(100);
        ExpectSparkleOn(line.sparkledOn);
        if (HasFatalFailure())
            return;
        // The hint recharges before the next line is asked about.
        Play(10200, 50);
    }
}

// Every press of the hint in a room without hidden objects is answered: with
// an empty bar the hero says she should look around (the disc stays as it
// is at rest); with a thing in the bar she says her bag may help, and a click
// on the thing's slot says where it is of use, and the disc recharges.
TEST_F(SampleInterfaceTest, EveryHintPressInAPlainRoomIsAnswered)
{
    struct Case {
        const char* room;
        const char* take;  // an item taken into the bar first, or none
        const char* line;
        const char* itemLine;
    };
    const Case cases[] = {
        {"Cellar", nullptr, "HintText_noItem", nullptr},
        {"Observatory", nullptr, "HintText_noItem", nullptr},
        {"Workshop", "ws_oilcan", "HintText", "ws_oilcan_say_hint"},
        {"Belfry", "bf_wedge", "HintText", "bf_wedge_say_hint"},
    };
    QUItemManager& q = *quest_;
    HintButton& hint = *bar_->GetHintButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        q.ClearInventory();
        q.EnterRoom(c.room);
        bar_->ApplySettings();
        LevelLoaded();
        Play(1200);
        if (c.take) {
            q.ClickItem(c.take);
            Play(1200);
            ASSERT_EQ(bar_->GetSlot(0)->GetItemId(), c.take);
        }
        const IND_Surface* rest = hint.GetDisc().GetSurface();
        hint.OnMouseMove(nullptr, 0, 0, 1);
        bar_->ActivateHint();
        hint.OnMouseMove(nullptr, 0, 0, 0);
        Play(100);
        EXPECT_EQ(gui_->GetSayTextId(), c.line);
        EXPECT_EQ(hint.IsActive(), c.take != nullptr);
        if (!c.take) {
            EXPECT_EQ(hint.GetDisc().GetSurface(), rest);
            continue;
        }
        EXPECT_TRUE(bar_->GetSlot(0)->IsHighlighted());
        bar_->OnSlotClick(bar_->GetSlot(0)->GetButton(), 0, 0, 0);
        Play(100);
        EXPECT_EQ(gui_->GetSayTextId(), c.itemLine);
        EXPECT_TRUE(hint.IsRecharging());
        EXPECT_EQ(q.GetInventory().GetActiveID(), "");
        // Used: no frame stays lit, and no second hint while it recharges.
        EXPECT_FALSE(bar_->GetSlot(0)->IsHighlighted());
        EXPECT_FALSE(q.IsHintActive());
        Play(10200, 50);
        EXPECT_FALSE(hint.IsRecharging());
    }
}

// In the Clockwork a hint on each picture sparkles where a thing of it still
// lies (the winding key, a picture of one thing, on the key itself), and the
// picture's name does not hide the sparkle while the mouse rests on it.
TEST_F(SampleInterfaceTest, AHintOnEachClockworkPictureSparklesOnItsThing)
{
    QUItemManager& q = *quest_;
    q.EnterRoom("Clockwork");
    bar_->ApplySettings();
    LevelLoaded();
    Play(1200);
    struct Picture {
        const char* group;
        const char* sparkledOn;
    };
    const Picture pictures[] = {{"cw_chime", "cw_chimebell"}, {"cw_hands", "cw_hourhand"}, {"cw_windkey", "cw_windkey"}};
    HintButton& hint = *bar_->GetHintButton();
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.group);
        GUIButtonEx* slot = nullptr;
        for (int k = 0; k < OstrelInventory::kSlotCount; ++k)
            if (bar_->GetSlot(k)->GetItemId() == picture.group)
                slot = bar_->GetSlot(k)->GetButton();
        ASSERT_NE(slot, nullptr);
        bar_->OnSlotMouseMove(slot, 0, 0, 1);
        Play(100);
        ASSERT_TRUE(gui_->IsTooltipWanted());

        bar_->ActivateHint();
        Play(100);
        ASSERT_TRUE(hint.IsActive());
        EXPECT_EQ(gui_->GetSayTextId(), "HintHOtext");
        bar_->OnSlotClick(slot, 0, 0, 0);
        Play(100);
        EXPECT_TRUE(hint.IsRecharging());
        ExpectSparkleOn(picture.sparkledOn);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(gui_->IsTooltipWanted());

        // The name is back once the mouse has left the picture and returned.
        bar_->OnSlotMouseMove(slot, 0, 0, 0);
        bar_->OnSlotMouseMove(slot, 0, 0, 1);
        Play(100);
        EXPECT_TRUE(gui_->IsTooltipWanted());
        bar_->OnSlotMouseMove(slot, 0, 0, 0);
        Play(10200, 50);
    }
}
