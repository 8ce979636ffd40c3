/*
 * Hands control to RunGame and returns its result as the exit code.
 */
#include "app/GameMain.h"

int main()
{
    return RunGame();
}
