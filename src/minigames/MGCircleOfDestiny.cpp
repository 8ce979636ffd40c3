/*
 * Runs a word puzzle with two turning circles, a slider and two kinds of button. Load makes pieces
 * from the map's nodes and keys the circles and buttons by node name. Each frame Update turns the
 * mouse into circle angles or button flips, and CheckSlider then compares the words the circles
 * show. The rules' state is in buttons_: flipping a button calls Press, which asks the rules and
 * lights the piece when they agree. The slider's lit flag tells whether a shared word is on offer,
 * so both CheckSlider and Press write it.
 */
#include "minigames/MGCircleOfDestiny.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Particle.h"
#include "minigames/GameMapLayer.h"
#include "minigames/MiniGameSettings.h"
#include "os/Random.h"
#include "scene/LMapNode.h"
#include "scene/QuestSceneMap.h"
#include "ui/MGPuzzleItem.h"

#include <utility>

namespace {

using namespace ostrel::destiny;

// The kind tells circles, which turn, from buttons, which flip; among the buttons it chooses the
// set that the name goes into.
constexpr int kCircle = 0;
constexpr int kHalf = 1;
constexpr int kFace = 2;

const char* const kFaces[] = {"CD_Angry", "CD_Shaman", "CD_Sleep", "CD_Loud"};
const char* const kSliderEye = "CD_Slider_eye";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

MGCircleOfDestiny::MGCircleOfDestiny(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}


void MGCircleOfDestiny::Show()
{
    Reset();
    playable_ = Load();
    completed_ = false;
    BaseMiniGame::Show();
}

bool MGCircleOfDestiny::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    for (const auto& node : map_.GetLayer(0)) {
        const std::string& name = node->GetName();
        // A name that holds both parts counts as circle 1.
        const bool one = Contains(name, "Circle_1"), two = Contains(name, "Circle_2");
        if (one || two) {
            auto circle = std::make_shared<MGPuzzleItem>(services_, node.get(), &map_);
            circle->kind = kCircle;
            pieces_[name] = circle;
            circle->Init();
            (one ? circle1_ : circle2_) = circle;
        } else if (Contains(name, "Slider") && !slider_) {
            // The first match becomes the slider. It is kept out of pieces_, so the mouse does not
            // find it there and Update has to update it separately.
            slider_ = std::make_shared<MGPuzzleItem>(services_, node.get(), &map_);
            slider_->Init();
        }
    }
    // The circles and the slider are known by a part of their names only.
    if (!circle1_ || !circle2_ || !slider_) {
        DebugLog::Instance()->Printf("!Warning: %s: no node of %s has%s%s%s in its name; the game cannot be played",
                                     kGame, GetMapFile().c_str(), circle1_ ? "" : " \"Circle_1\"",
                                     circle2_ ? "" : " \"Circle_2\"", slider_ ? "" : " \"Slider\"");
        return false;
    }
    // This inserts a node into layer 0, so it has to wait until the loop over that layer has
    // ended; it also needs the slider's place.
    CopySliderEye();

    // Four faces with two halves each make twelve buttons. One that is missing is logged and left
    // out, and loading goes on.
    for (const char* face : kFaces)
        AddButton(face, kFace);
    for (int half = 1; half <= 2; ++half)
        for (const char* face : kFaces)
            AddButton(HalfName(face, half), kHalf);

    const SettingTable& table = GameSettings(kGame);
    rotateAngle_ = ReadCheckedSetting(services_.settings, kGame, table, "MGCircleOfDestinyRotateAngle");
    words1_ = SplitCode(ReadTextSetting(services_.settings, table, "MGCircleOfDestinyCircle1Code"));
    words2_ = SplitCode(ReadTextSetting(services_.settings, table, "MGCircleOfDestinyCircle2Code"));

    // Each circle starts on a random step, in name order.
    SeedRandomStart();
    const int steps = StepCount(rotateAngle_);
    for (auto& [name, piece] : pieces_) {
        if (piece->kind != kCircle)
            continue;
        // With steps of 30 degrees and 12 of them, a draw of 17 gives step 5, which is 150
        // degrees.
        const float angle = float((os::Rand() % steps) * rotateAngle_);
        // Target, sprite and overlay get the same angle, so the circle stands there from the start
        // and does not turn towards it.
        piece->targetAngle = angle;
        piece->node->Sprite().SetAngleXYZ(piece->node->Sprite().GetAngleX(), piece->node->Sprite().GetAngleY(), angle);
        piece->overlay.SetAngleXYZ(piece->overlay.GetAngleX(), piece->overlay.GetAngleY(), angle);
    }
    return true;
}

// The room's sparkle, copied onto the slider; without it the slider works
// without its effect.
void MGCircleOfDestiny::CopySliderEye()
{
    QuestSceneMap* room = GameServices().ui.scene;
    QuestNode* source = room ? room->FindNode(kSliderEye) : nullptr;
    const std::string file = source ? source->GetParticleFile() : std::string();
    if (file.empty())
        return;
    // Loaded before a node is made, so a file that fails leaves the map as it was.
    auto particle = std::make_unique<IND_Particle>();
    if (!particle->Load(file))
        return;
    NodePlace place;
    place.x = slider_->node->Sprite().GetPosX();
    place.y = slider_->node->Sprite().GetPosY();
    // One above the slider, so that the sparkle is drawn over it.
    place.z = slider_->node->Sprite().GetPosZ() + 1;
    place.layer = 0;
    auto node = LMapNode::MakeParticle(services_.scene, place, file, std::move(particle));
    node->SetName(kSliderEye);
    // The map takes over the node; sliderEye_ only points at it and is cleared in Reset along with
    // the map.
    sliderEye_ = map_.InsertNode(0, place.z, std::move(node));
    if (sliderEye_) {
        sliderEye_->MoveToLayer(GetLayer());
        sliderEye_->Sprite().SetPosition(place.x, place.y, place.z);
        // Stays quiet until CheckSlider finds a word.
        SetEyeRunning(false);
    }
}

void MGCircleOfDestiny::SetEyeRunning(bool running)
{
    IND_Particle* particle = sliderEye_ ? sliderEye_->GetParticle() : nullptr;
    if (!particle)
        return;
    // Acts only when the state differs, because CheckSlider calls this every frame and a running
    // effect must not be started again.
    if (running && !particle->IsEmitting(0))
        particle->Start(0);
    else if (!running && particle->IsEmitting(0))
        particle->StopSmoothly(0);
}

void MGCircleOfDestiny::AddButton(const std::string& name, int kind)
{
    LMapNode* node = map_.FindNode(name);
    if (!node) {
        DebugLog::Instance()->Printf("!Warning: %s: no node %s in %s", kGame, name.c_str(), GetMapFile().c_str());
        return;
    }
    auto piece = std::make_shared<MGPuzzleItem>(services_, node, &map_);
    if (LMapNode* pressed = map_.FindNode(name + "_Press")) {
        // The pressed picture's node lends its surface as the button's back. It is hidden and
        // taken out of picking so that it does not stand in for the button under the mouse.
        piece->backSurface = pressed->GetSurface();
        pressed->SetShow(false);
        pressed->SetPickable(false);
    }
    // The name is copied into the callback, since the reference may be to a temporary string, as
    // it is for the faces.
    piece->onFlip = [this, name] { Press(name); };
    piece->kind = kind;
    pieces_[name] = piece;
    piece->Init();
    (kind == kFace ? buttons_.faces : buttons_.halves).insert(name);
}

int MGCircleOfDestiny::ShownWord(int circle) const
{
    const auto& piece = circle == 1 ? circle1_ : circle2_;
    // The target angle is read, not the drawn one, so a new word counts on the click while the
    // circle is still turning. The result is -1 while no circle is loaded.
    return piece ? WordIndex(piece->targetAngle, rotateAngle_) : -1;
}

void MGCircleOfDestiny::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, map_) || !playable_)
        return;

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    if (node && !completed_) {
        const auto found = pieces_.find(node->GetName());
        const std::shared_ptr<MGPuzzleItem> piece = found == pieces_.end() ? nullptr : found->second;
        // The button left behind is turned to its front before the hover passes on, for its
        // release will not reach it.
        if (piece != hovered_.Get() && hovered_.Get())
            hovered_.Get()->SetFlipped(false);
        hovered_.Set(piece);
        if (piece && (mouse.leftPressed || mouse.rightPressed)) {
            if (piece->kind == kCircle) {
                // The left button wins when both are pressed in one frame.
                piece->targetAngle += float(mouse.leftPressed ? rotateAngle_ : -rotateAngle_);
                PlaySound("MGCircleOfDestinyRotate", true);
            } else {
                // The flip leads to Press through the piece's onFlip.
                piece->SetFlipped(true);
            }
        }
        if (piece && piece->kind != kCircle && (mouse.leftReleased || mouse.rightReleased))
            piece->SetFlipped(false);
    } else if (hovered_.Get()) {
        // A button left with no node under the mouse turns to its front, or
        // the next press would find it turned already and do nothing.
        hovered_.Get()->SetFlipped(false);
        hovered_.Clear();
    }

    // Runs after the mouse, so a circle turned in this frame is already judged by its new word.
    CheckSlider();
    for (auto& [name, piece] : pieces_)
        piece->Update();
    if (Solved(buttons_) && !completed_) {
        // Set first, so that Complete runs once.
        completed_ = true;
        Complete();
    }
    slider_->Update();
}

void MGCircleOfDestiny::CheckSlider()
{
    // An empty word means that there is nothing to offer: the circles share no word, or the rules
    // turn it down for the present buttons.
    const std::string word =
        SliderWordFor(buttons_, SharedWord(words1_, ShownWord(1), words2_, ShownWord(2)));
    const bool active = !word.empty();
    // Taken only when the slider goes from dark to lit, so the sound does not repeat on every
    // frame the word stays.
    if (active && !slider_->lit) {
        buttons_.sliderWord = word;
        PlaySound("MGCircleOfDestinySliderActive", true);
    }
    slider_->lit = active;
    if (!active)
        buttons_.sliderWord.clear();
    SetEyeRunning(active);
}

void MGCircleOfDestiny::Press(const std::string& name)
{
    const auto found = pieces_.find(name);
    if (found == pieces_.end())
        return;
    MGPuzzleItem& piece = *found->second;
    const bool wasHalf = buttons_.halves.count(name) > 0;
    if (ostrel::destiny::Press(buttons_, name) == PressResult::Lit) {
        piece.lit = true;
        piece.enabled = false;
        // A half that lights uses up the word on offer. The slider goes dark at once, and
        // CheckSlider can then take the next word as a new one.
        if (wasHalf) {
            slider_->lit = false;
            SetEyeRunning(false);
        }
    }
    // A button that has just lit was disabled above, so enabled tells the two sounds apart.
    PlaySound(piece.enabled ? "MGCircleOfDestinyButtonError" : "MGCircleOfDestinyButtonComplete", true);
}

void MGCircleOfDestiny::Reset()
{
    // The hover, the pieces and the sparkle refer to nodes of the map and are let go before it is
    // cleared.
    hovered_.Forget();
    circle1_.reset();
    circle2_.reset();
    slider_.reset();
    pieces_.clear();
    sliderEye_ = nullptr;
    map_.Clear();
    buttons_ = {};
    words1_.clear();
    words2_.clear();
    playable_ = false;
}
