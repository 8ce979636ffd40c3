#pragma once
#include <string>

class QUItemManager;

// Starts a quest counter as the quest task "startCounter" does, through the
// counter task interpreter, so a game's rounds can change the scene. The
// shrine's three games start their round counters with it.
void StartScriptCounter(QUItemManager& quest, const std::string& counter);
