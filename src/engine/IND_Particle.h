#pragma once
#include "engine/detail/ParticleEmitter.h"

#include <cstdint>
#include <string>
#include <vector>

class IND_Image;
class IND_Render;
class IND_Window;

// A particle object: the emitters of one particle definition file, our XML
// format:
//
//   <particles>
//     <emitter texture="spark.png" rate="40" max="80" life="700" .../>
//   </particles>
//
// (ParticleEmitterDefinition lists every attribute.) Emitters are addressed
// by their index in the file; an index the object lacks changes nothing.
// The object emits at its position, which the sprite showing it keeps at the
// sprite's position. Simulation runs on the engine clock and stands still
// while the particle system is paused.
//
// Objects live as long as their owners keep them: ending and starting the
// particle system again (every room change does) leaves every object that is
// still held working, textures included.
class IND_Particle {
public:
    static bool InitClass(IND_Window* window, IND_Render* render, bool fullScreen);
    // Forgets the shared texture cache and unpauses; live objects keep theirs.
    static void EndClass();
    // Loads the missing textures of every particle object.
    static void LoadTextures();
    static void PauseAll();
    static void UnpauseAll();
    static bool IsPaused();

    IND_Particle();
    // A copy has the source's definition, textures, loop settings and
    // position, with its emitters stopped and no particles of its own.
    IND_Particle(const IND_Particle& source);
    IND_Particle& operator=(const IND_Particle&) = delete;
    ~IND_Particle();

    // Replaces the emitters with the file's, stopped and not looping. False,
    // leaving no emitters, when the file is missing or damaged: not XML, no
    // emitter, a value out of range, a texture file that does not exist.
    bool Load(const std::string& path);
    int GetNumEmitters() const { return int(emitters_.size()); }

    void SetLoop(int emitter, bool loop);
    // Begins emitting anew.
    void Start(int emitter);
    // Ends emission and removes the emitter's particles.
    void Stop(int emitter);
    // Ends emission and lets the particles live out their lives.
    void StopSmoothly(int emitter);
    bool IsEmitting(int emitter) const;

    void SetPosition(float x, float y);
    float GetPosX() const { return x_; }
    float GetPosY() const { return y_; }

    // Makes every emitter wander over the opaque pixels of `area` (may be
    // none: the whole rectangle), whose top-left corner lies at (x, y) from
    // the object's position, gliding to a new random point `pace` times a
    // second. Asking again for the same rectangle, picture and pace while the
    // movement runs lets it go on undisturbed.
    void StartChaoticMovement(int x, int y, int width, int height, int pace, const IND_Image* area);
    // Ends the movement and the emission of every emitter: at once for 0,
    // smoothly (particles live on) otherwise.
    void StopChaoticMovement(int smoothly);

    // Brings the simulation up to the engine clock.
    void Update();
    const std::vector<ParticleEmitter>& GetEmitters() const { return emitters_; }
    int GetNumParticles() const;

private:
    void LoadMissingTextures();
    void PickChaosTarget();
    void Simulate(double milliseconds);

    std::string folder_;
    std::vector<ParticleEmitter> emitters_;
    float x_ = 0.0f, y_ = 0.0f;
    bool clockStarted_ = false;
    uint64_t lastUpdate_ = 0;

    struct Chaos {
        bool running = false;
        int x = 0, y = 0, width = 0, height = 0, pace = 0;
        const IND_Image* source = nullptr;
        std::vector<uint8_t> opaque;  // copy of the area's coverage, so the picture may go away
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        double elapsed = 0;
    } chaos_;
};
