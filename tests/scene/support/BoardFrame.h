#pragma once
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"
#include "scene/INDBoard.h"

// One frame of the game loop: the input is read, the board updates, then
// draws itself over the whole window, cleared to black first.
inline void RunBoardFrame(IND_Input& input, INDBoard& board, IND_Render& render)
{
    input.Update();
    board.Update();
    render.BeginScene();
    render.SetViewPort2d(0, 0, render.GetWindow()->GetWidth(), render.GetWindow()->GetHeight());
    render.ClearViewPort(0, 0, 0);
    board.Render();
    render.EndScene();
}
