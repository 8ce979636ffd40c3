#include "minigames/MGDrawing.h"

MGDrawing::MGDrawing(const MiniGameServices& services, std::string mapFile)
    : HostedMiniGame(services, std::move(mapFile)), play_(PlaySetup())
{
}

void MGDrawing::Show()
{
    Reset();
    // A map without symbols completes inside Load; the completion timer it
    // started still closes the game after its time.
    play_.Load(GetMapFile());
    play_.StartDelay();
    completed_ = false;
    BaseMiniGame::Show();
}

void MGDrawing::Complete()
{
    play_.OnComplete();
    BaseMiniGame::Complete();
}

void MGDrawing::Reset()
{
    play_.Reset();
}
