#include "minigames/HostedMiniGame.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "engine/IND_Input.h"
#include "scene/INDBoard.h"
#include "scene/Listener.h"

HostedMiniGame::HostedMiniGame(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile))
{
}

ostrel::MiniGamePlaySetup HostedMiniGame::PlaySetup()
{
    return ostrel::MiniGamePlaySetup{GameServices().windows, *this};
}

void HostedMiniGame::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, PlayMap()))
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    Play(mouse.x, mouse.y);
}

void HostedMiniGame::CompleteGame()
{
    completed_ = true;
    Complete();
}

const IND_Entity2d* HostedMiniGame::PlayCursor() const
{
    BaseGUI* gui = GameServices().ui.gui;
    return gui ? &gui->GetPlayCursor() : nullptr;
}

const LMap* HostedMiniGame::RoomMap() const
{
    // The board's current room, reached afresh each time: rooms come and go.
    return INDBoard::Instance()->GetMap();
}

void HostedMiniGame::PutMouse(float x, float y)
{
    IND_Input* input = CIndieLib::Instance()->Input;
    if (!input)
        return;
    // The window's pixels: the logical point scaled, past the widget's corner
    // and the board's offset of the logical screen in the window.
    const INDBoard* board = INDBoard::Instance();
    const float scale = GetScale() > 0.0f ? GetScale() : 1.0f;
    input->SetMousePosition(int(x * scale + float(GetRect().x + board->GetViewportX())),
                            int(y * scale + float(GetRect().y + board->GetViewportY())));
}

bool HostedMiniGame::DeveloperToggle() const
{
    const Listener* listener = INDBoard::Instance()->GetListener();
    return listener && listener->IsOverlayOn();
}
