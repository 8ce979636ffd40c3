#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IND_Surface;
class TiXmlElement;

// How one emitter of a particle definition behaves; read from an `emitter`
// element of our XML format (IND_Particle describes the file). Times are
// milliseconds, speeds pixels per second, angles degrees clockwise from the
// right (270 points up), colours 0xRRGGBB.
struct ParticleEmitterDefinition {
    std::string texture;            // picture file, relative to the definition's folder
    double rate = 20.0;             // particles per second while emitting
    int burst = 0;                  // particles at the start of each emission cycle
    int maxParticles = 100;         // live particles at most
    double duration = 0.0;          // length of one emission cycle; 0 emits without end
    double life = 1000.0, lifeSpread = 0.0;
    double speed = 50.0, speedSpread = 0.0;
    double angle = 270.0, angleSpread = 360.0;
    double gravityX = 0.0, gravityY = 0.0;
    double radius = 0.0;            // particles start anywhere within this distance
    double offsetX = 0.0, offsetY = 0.0;
    double sizeStart = 8.0, sizeEnd = 8.0;  // drawn width of the picture's longer side
    uint32_t colorStart = 0xFFFFFF, colorEnd = 0xFFFFFF;
    int alphaStart = 255, alphaEnd = 0;
    bool additive = true;

    // False when a value is missing or out of range.
    bool Read(const TiXmlElement* element);
};

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float age = 0, life = 1;
};

// One emitter's particles, simulated in world coordinates so particles stay
// where they were emitted when the emitter moves. Randomness comes from the
// process-wide generator.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleEmitterDefinition& definition) : definition_(definition) {}

    const ParticleEmitterDefinition& GetDefinition() const { return definition_; }
    const std::shared_ptr<IND_Surface>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<IND_Surface> texture) { texture_ = std::move(texture); }

    // Looping emitters begin a new emission cycle when one ends; others stop emitting.
    void SetLoop(bool loop) { loop_ = loop; }
    bool IsLoop() const { return loop_; }
    // Begins a new emission cycle.
    void Start();
    // Ends emission and every live particle.
    void Stop();
    // Ends emission; live particles finish their lives.
    void StopSmoothly() { emitting_ = false; }
    bool IsEmitting() const { return emitting_; }

    // Advances by `milliseconds`, emitting at (x, y).
    void Step(double milliseconds, double x, double y);

    const std::vector<Particle>& GetParticles() const { return particles_; }

private:
    void Emit(double x, double y);

    ParticleEmitterDefinition definition_;
    std::shared_ptr<IND_Surface> texture_;
    bool loop_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    double cycleTime_ = 0.0;
    double owed_ = 0.0;  // fraction of a particle owed by the rate
    std::vector<Particle> particles_;
};
