#include "minigames/GameMapTools.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "scene/LMap.h"

namespace ostrel {

bool LoadGameMap(LMap& map, const std::string& file, int layer)
{
    const bool loaded = map.Load(file);
    for (const auto& node : map.GetLayer(0)) {
        node->MoveToLayer(layer);
        node->Sprite().SetTransparency(0);
    }
    return loaded;
}

void FadeGameMap(const LMap& map, int alpha)
{
    for (const auto& node : map.GetLayer(0))
        node->Sprite().SetTransparency(alpha);
}

float FrameSeconds(const CIndieLib& engine)
{
    return engine.Render ? float(engine.Render->GetFrameTime() / 1000.0) : 0.0f;
}

LMapNode* CopyRoomParticle(const LMap* room, LMap& game, const std::string& name, int layer, const char* gameName)
{
    const LMapNode* source = room ? room->FindNode(name) : nullptr;
    LMapNode* copy = source && source->GetParticle() ? game.CloneParticleNode(source, name) : nullptr;
    if (!copy) {
        DebugLog::Instance()->Printf("%s: the room has no particle node %s; the game goes on without it", gameName,
                                     name.c_str());
        return nullptr;
    }
    copy->MoveToLayer(layer);
    if (IND_Particle* particle = copy->GetParticle())
        for (int emitter = 0; emitter < particle->GetNumEmitters(); ++emitter)
        for (int emitter = 0; emitter < particle->GetNumEmitters(); ++emitter) {
            particle->SetLoop(emitter, false);
            particle->Stop(emitter);
        }
    return copy;
}

void StartEmitters(LMapNode* node)
{
    if (IND_Particle* particle = node ? node->GetParticle() : nullptr)
        for (int emitter = 0; emitter < particle->GetNumEmitters(); ++emitter)
            particle->Start(emitter);
}

void StopEmittersSmoothly(LMapNode* node)
{
    if (IND_Particle* particle = node ? node->GetParticle() : nullptr)
        for (int emitter = 0; emitter < particle->GetNumEmitters(); ++emitter)
            particle->StopSmoothly(emitter);
}

int CheckedSetting(const VarDatabase& settings, const char* gameName, const std::string& key, int fallback,
                   bool (*valid)(int))
{
    const int value = settings.GetVal(key, fallback);
    if (valid(value))
        return value;
    DebugLog::Instance()->Warning(std::string(gameName) + ": setting " + key + " = " + std::to_string(value) +
                                  " cannot be used; " + std::to_string(fallback) + " instead");
    return fallback;
}

}  // namespace ostrel
