#include "core/UserPlayersManager.h"

UserPlayersManager* UserPlayersManager::Instance()
{
    static UserPlayersManager store;
    return &store;
}
