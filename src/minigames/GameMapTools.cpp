/*
 * Gives the games null-tolerant helpers for picture sizes, frame time and particle nodes.
 * CopyRoomParticle hands out a copy with its emitters stopped, which the game later drives with
 * StartEmitters and StopEmittersSmoothly. Since a failed copy is null and both accept null,
 * callers need no check of their own.
 */
#include "minigames/GameMapTools.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"

namespace ostrel {

int ImageWidth(const LMapNode& node)
{
    const IND_Surface* surface = node.GetSurface();
    return surface ? surface->GetWidth() : 0;
}

int ImageHeight(const LMapNode& node)
{
    const IND_Surface* surface = node.GetSurface();
    return surface ? surface->GetHeight() : 0;
}

float FrameSeconds(const CIndieLib& engine)
{
    // The render time is divided from milliseconds, so 20 becomes 0.02; without a renderer no time
    // passes.
    return engine.Render ? float(engine.Render->GetFrameTime() / 1000.0) : 0.0f;
}

LMapNode* CopyRoomParticle(const LMap* room, LMap& game, const std::string& name, int layer, const char* gameName)
{
    const LMapNode* source = room ? room->FindNode(name) : nullptr;
    // A room node that carries no particle is treated like a missing one: nothing is cloned and
    // the log line is written.
    LMapNode* copy = source && source->GetParticle() ? game.CloneParticleNode(source, name) : nullptr;
    if (!copy) {
        DebugLog::Instance()->Printf("%s: the room has no particle node %s; the game goes on without it", gameName,
                                     name.c_str());
        return nullptr;
    }
    copy->MoveToLayer(layer);
    // Looping and emission are set per emitter, so each one has to be visited.
    if (IND_Particle* particle = copy->GetParticle())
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

}  // namespace ostrel
