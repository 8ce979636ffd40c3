/*
 * Runs particle objects, each a list of emitters read from XML. Load builds the emitters without
 * pictures, and LoadTextures later gives the missing ones to all registered objects, sharing one
 * surface per file. Each Update turns the time since the last call into short steps, and Simulate
 * hands every emitter the object's position plus the offset of the chaotic movement, if that is
 * running. The registry and the texture cache are shared by all objects and guarded by
 * registryLock; the pause flag is shared too, but needs no lock.
 */
#include "engine/IND_Particle.h"

#include "engine/EngineClock.h"
#include "engine/EngineXml.h"
#include "engine/IND_Image.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/ResourceFile.h"
#include "os/PathResolver.h"
#include "os/Random.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

// Longer frames are simulated in steps of this many milliseconds.
constexpr double kLongestStep = 50.0;
// Tries to land a wandering emitter on an opaque pixel before it stays put.
constexpr int kChaosTries = 64;

// Every live particle object, so textures can be loaded for all at once, and
// the textures loaded since the particle system started, shared by file.
// The loading thread loads particle objects while the main thread runs.
std::mutex registryLock;
// Created on first use, so it is ready even for a particle object constructed during static
// initialisation.
std::set<IND_Particle*>& Registry()
{
    static std::set<IND_Particle*> objects;
    return objects;
}
// Weak pointers let a texture go once no emitter uses it; its expired entry is simply filled again
// by the next load.
std::map<std::string, std::weak_ptr<IND_Surface>>& TextureCache()
{
    static std::map<std::string, std::weak_ptr<IND_Surface>> cache;
    return cache;
}
// Atomic because Update reads it without taking registryLock.
std::atomic<bool> paused{false};

bool FileExists(const std::string& name)
{
    std::string bytes;
    return ReadResourceFile(name, bytes);
}

}  // namespace

bool IND_Particle::InitClass(IND_Window* window, IND_Render* render, bool fullScreen)
{
    return window && render;
}

void IND_Particle::EndClass()
{
    std::lock_guard<std::mutex> guard(registryLock);
    // Drops only the cache's entries; emitters that still hold a texture keep it alive.
    TextureCache().clear();
    paused = false;
}

void IND_Particle::LoadTextures()
{
    // Held through all the file loading, so creating or destroying a particle object on another
    // thread waits until it is done.
    std::lock_guard<std::mutex> guard(registryLock);
    for (IND_Particle* object : Registry())
        object->LoadMissingTextures();
}

void IND_Particle::PauseAll()
{
    paused = true;
}

void IND_Particle::UnpauseAll()
{
    paused = false;
}

bool IND_Particle::IsPaused()
{
    return paused;
}

IND_Particle::IND_Particle()
{
    std::lock_guard<std::mutex> guard(registryLock);
    Registry().insert(this);
}

// Each emitter is built afresh from its definition and takes over the texture and the loop
// setting. Chaotic movement and the update clock are not carried over. The object is registered
// last, so LoadTextures cannot meet it half copied.
IND_Particle::IND_Particle(const IND_Particle& source) : folder_(source.folder_), x_(source.x_), y_(source.y_)
{
    for (const ParticleEmitter& emitter : source.emitters_) {
        emitters_.emplace_back(emitter.GetDefinition());
        emitters_.back().SetTexture(emitter.GetTexture());
        emitters_.back().SetLoop(emitter.IsLoop());
    }
    std::lock_guard<std::mutex> guard(registryLock);
    Registry().insert(this);
}

IND_Particle::~IND_Particle()
{
    // Unregistering comes before the members are destroyed, so LoadTextures on another thread
    // never works on a dying object.
    std::lock_guard<std::mutex> guard(registryLock);
    Registry().erase(this);
}

// The old emitters and any chaotic movement go first, so a failed load leaves the object without
// emitters. The new ones gather in a local list, and one bad emitter rejects the whole file.
bool IND_Particle::Load(const std::string& path)
{
    emitters_.clear();
    chaos_ = Chaos();
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    if (!LoadEngineXml(document, path) || !(root = document.FirstChildElement("particles")))
        return false;
    const std::string folder = FolderOf(path);
    std::vector<ParticleEmitter> read;
    const bool whole = ForEachChildElement(root, "emitter", [&](const TiXmlElement& element) {
        ParticleEmitterDefinition definition;
        // The texture is loaded only later, but a missing file should already fail here, where the
        // caller gets a result.
        if (!definition.Read(&element) || !FileExists(folder + definition.texture))
            return false;
        read.emplace_back(definition);
        return true;
    });
    if (!whole || read.empty())
        return false;
    folder_ = folder;
    emitters_ = std::move(read);
    return true;
}

// Uses the texture cache, so the caller must hold registryLock, as LoadTextures does. An emitter
// whose picture fails to load stays without one and is tried again next time.
void IND_Particle::LoadMissingTextures()
{
    for (ParticleEmitter& emitter : emitters_) {
        if (emitter.GetTexture())
            continue;
        const std::string name = folder_ + emitter.GetDefinition().texture;
        // A reference into the map, so assigning to it below fills the shared entry.
        std::weak_ptr<IND_Surface>& cached = TextureCache()[os::ResolvePath(name)];
        std::shared_ptr<IND_Surface> texture = cached.lock();
        if (!texture) {
            texture = std::make_shared<IND_Surface>();
            IND_SurfaceManager surfaces;
            if (!surfaces.Add(texture.get(), name, IND_ALPHA, IND_32))
                continue;
            cached = texture;
        }
        emitter.SetTexture(texture);
    }
}

void IND_Particle::SetLoop(int emitter, bool loop)
{
    if (emitter >= 0 && emitter < GetNumEmitters())
        emitters_[emitter].SetLoop(loop);
}

void IND_Particle::Start(int emitter)
{
    if (emitter >= 0 && emitter < GetNumEmitters())
        emitters_[emitter].Start();
}

void IND_Particle::Stop(int emitter)
{
    if (emitter >= 0 && emitter < GetNumEmitters())
        emitters_[emitter].Stop();
}

void IND_Particle::StopSmoothly(int emitter)
{
    if (emitter >= 0 && emitter < GetNumEmitters())
        emitters_[emitter].StopSmoothly();
}

bool IND_Particle::IsEmitting(int emitter) const
{
    return emitter >= 0 && emitter < GetNumEmitters() && emitters_[emitter].IsEmitting();
}

void IND_Particle::SetPosition(float x, float y)
{
    x_ = x;
    y_ = y;
}

// Repeating the call with the values already in use changes nothing, so the movement does not jump
// back to a new start.
void IND_Particle::StartChaoticMovement(int x, int y, int width, int height, int pace, const IND_Image* area)
{
    if (chaos_.running && chaos_.x == x && chaos_.y == y && chaos_.width == width && chaos_.height == height &&
        chaos_.pace == pace && chaos_.source == area)
        return;
    chaos_ = Chaos();
    chaos_.running = true;
    chaos_.x = x;
    chaos_.y = y;
    chaos_.width = std::max(width, 0);
    chaos_.height = std::max(height, 0);
    chaos_.pace = pace;
    chaos_.source = area;
    if (area && area->IsLoaded()) {
        // Only the alpha values are copied, so the image's pixels are not needed afterwards. Cells
        // beyond the image's edge stay 0 and are never picked as targets.
        chaos_.opaque.assign(size_t(chaos_.width) * chaos_.height, 0);
        const std::vector<uint8_t>& rgba = area->GetPixels();
        const int rows = std::min(chaos_.height, area->GetHeight());
        const int columns = std::min(chaos_.width, area->GetWidth());
        for (int v = 0; v < rows; ++v)
            for (int u = 0; u < columns; ++u)
                chaos_.opaque[size_t(v) * chaos_.width + u] = rgba[(size_t(v) * area->GetWidth() + u) * 4 + 3];
    }
    // Picked twice: the first point becomes the start of the movement, the second its first
    // destination.
    PickChaosTarget();
    chaos_.fromX = chaos_.toX;
    chaos_.fromY = chaos_.toY;
    PickChaosTarget();
}

void IND_Particle::StopChaoticMovement(int smoothly)
{
    // Ends the wandering offset at once, so emitters that fade out smoothly do so at the object's
    // own position.
    chaos_ = Chaos();
    for (ParticleEmitter& emitter : emitters_) {
        if (smoothly)
            emitter.StopSmoothly();
        else
            emitter.Stop();
    }
}

void IND_Particle::PickChaosTarget()
{
    // An empty area has a single possible point, and the remainders below would divide by zero.
    if (chaos_.width <= 0 || chaos_.height <= 0) {
        chaos_.toX = chaos_.x;
        chaos_.toY = chaos_.y;
        return;
    }
    for (int i = 0; i < kChaosTries; ++i) {
        const int u = os::Rand() % chaos_.width;
        const int v = os::Rand() % chaos_.height;
        // Without a mask any point of the rectangle will do. If all tries fail, the previous
        // target is kept.
        if (chaos_.opaque.empty() || chaos_.opaque[size_t(v) * chaos_.width + u] > 0) {
            chaos_.toX = chaos_.x + u;
            chaos_.toY = chaos_.y + v;
            return;
        }
    }
}

void IND_Particle::Update()
{
    const uint64_t now = EngineClock::Milliseconds();
    // The first call only starts the clock, and a clock that has not advanced counts as no time.
    const uint64_t elapsed = clockStarted_ && now > lastUpdate_ ? now - lastUpdate_ : 0;
    clockStarted_ = true;
    lastUpdate_ = now;
    // Tested after lastUpdate_ is stored, so time spent paused is dropped instead of being caught
    // up in one burst.
    if (paused || elapsed == 0)
        return;
    double remaining = double(elapsed);
    // A frame of 120 ms becomes steps of 50, 50 and 20.
    while (remaining > 0.0) {
        const double step = std::min(remaining, kLongestStep);
        Simulate(step);
        remaining -= step;
    }
}

void IND_Particle::Simulate(double milliseconds)
{
    double offsetX = 0.0, offsetY = 0.0;
    if (chaos_.running && chaos_.pace > 0) {
        // The pace is the number of targets reached per second: 4 gives 250 ms for each.
        const double interval = 1000.0 / chaos_.pace;
        chaos_.elapsed += milliseconds;
        // With an interval of 250 ms, 230 ms elapsed and a step of 50, one target is passed, 30 ms
        // remain and t is 0.12. At paces above 20 a single step can pass several targets.
        while (chaos_.elapsed >= interval) {
            chaos_.elapsed -= interval;
            chaos_.fromX = chaos_.toX;
            chaos_.fromY = chaos_.toY;
            PickChaosTarget();
        }
        const double t = chaos_.elapsed / interval;
        offsetX = chaos_.fromX + (chaos_.toX - chaos_.fromX) * t;
        offsetY = chaos_.fromY + (chaos_.toY - chaos_.fromY) * t;
    } else if (chaos_.running) {
        // With a pace of 0 or less the emitters stay at the starting point.
        offsetX = chaos_.fromX;
        offsetY = chaos_.fromY;
    }
    for (ParticleEmitter& emitter : emitters_)
        emitter.Step(milliseconds, x_ + offsetX, y_ + offsetY);
}

int IND_Particle::GetNumParticles() const
{
    int count = 0;
    for (const ParticleEmitter& emitter : emitters_)
        count += int(emitter.GetParticles().size());
    return count;
}
