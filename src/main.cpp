#include "core/app/GameMain.h"

int main()
{
    return RunGame();
}
