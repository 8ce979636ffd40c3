#include "scene/INDBoard.h"

#include "core/BaseGUI.h"
#include "core/WidgetBase.h"

INDBoard* INDBoard::Instance()
{
    static INDBoard board;
    return &board;
}

void INDBoard::Finalize()
{
    searchBar_.reset();
}

void INDBoard::Pause(bool pauseTimers)
{
    if (gameStarted_ && !closeRequested_ && pauseState_ == 0)
        pauseState_ = 1;
}

void INDBoard::SetCloseRequest(bool request)
{
    if (gameStarted_)
        closeRequested_ = request;
}

void INDBoard::SetScreenSize(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
}

void INDBoard::ResumeInterface()
{
    if (gui_)
        gui_->Resume();
}
