/*
 * Reads an emitter's settings from XML attributes and simulates its particles. ParticleEmitter
 * works from its own copy of the definition and relies on the ranges that Read checks. Start arms
 * a cycle; each Step then ages and moves the live particles before it emits the cycle's burst and
 * the particles the rate owes. Since emission follows movement, a new particle first moves in the
 * next Step.
 */
#include "engine/detail/ParticleEmitter.h"

#include "engine/EngineXml.h"
#include "os/Random.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMostParticles = 20000;
// Speeds, forces and distances beyond this are damage, not effects.
constexpr double kFarthest = 1e5;

// NaN fails the comparison and so counts as out of range.
bool Within(double value, double limit)
{
    return std::fabs(value) <= limit;
}

// A value in [0, 1] from the process-wide generator.
double Unit()
{
    return double(os::Rand()) / os::kRandMax;
}

// Centre plus a uniform spread on either side.
double Spread(double centre, double spread)
{
    return centre + spread * (2.0 * Unit() - 1.0);
}

// A missing attribute keeps the present colour and succeeds. Otherwise the whole text must be
// hexadecimal: FF8000 is taken, while #FF8000, an empty text or trailing characters are refused.
bool ReadColour(const TiXmlElement* element, const char* name, uint32_t& colour)
{
    const char* text = element->Attribute(name);
    if (!text)
        return true;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0' || value > 0xFFFFFF)
        return false;
    colour = uint32_t(value);
    return true;
}

}  // namespace

// Fields are overwritten before they are checked, so after a false return the definition may hold
// refused values and must not be used.
bool ParticleEmitterDefinition::Read(const TiXmlElement* element)
{
    const char* file = element->Attribute("texture");
    if (!file || !*file)
        return false;
    texture = file;
    rate = RealAttribute(element, "rate", rate);
    burst = IntAttribute(element, "burst", burst);
    maxParticles = IntAttribute(element, "max", maxParticles);
    duration = RealAttribute(element, "duration", duration);
    life = RealAttribute(element, "life", life);
    lifeSpread = RealAttribute(element, "lifeSpread", lifeSpread);
    speed = RealAttribute(element, "speed", speed);
    speedSpread = RealAttribute(element, "speedSpread", speedSpread);
    angle = RealAttribute(element, "angle", angle);
    angleSpread = RealAttribute(element, "angleSpread", angleSpread);
    gravityX = RealAttribute(element, "gravityX", gravityX);
    gravityY = RealAttribute(element, "gravityY", gravityY);
    radius = RealAttribute(element, "radius", radius);
    offsetX = RealAttribute(element, "offsetX", offsetX);
    offsetY = RealAttribute(element, "offsetY", offsetY);
    sizeStart = RealAttribute(element, "sizeStart", sizeStart);
    sizeEnd = RealAttribute(element, "sizeEnd", sizeEnd);
    alphaStart = IntAttribute(element, "alphaStart", alphaStart);
    alphaEnd = IntAttribute(element, "alphaEnd", alphaEnd);
    additive = IntAttribute(element, "additive", additive ? 1 : 0) != 0;
    // Each test states what must hold, so NaN is refused too. Keeping lifeSpread below life makes
    // each rolled life positive: 1000 with a spread of 900 gives at least 100.
    return ReadColour(element, "colorStart", colorStart) && ReadColour(element, "colorEnd", colorEnd) &&
           rate >= 0.0 && rate <= 1e6 && burst >= 0 && burst <= kMostParticles && maxParticles > 0 &&
           maxParticles <= kMostParticles && duration >= 0.0 && life > 0.0 && lifeSpread >= 0.0 &&
           lifeSpread < life && sizeStart >= 0.0 && sizeEnd >= 0.0 && sizeStart <= 4096.0 && sizeEnd <= 4096.0 &&
           alphaStart >= 0 && alphaStart <= 255 && alphaEnd >= 0 && alphaEnd <= 255 && life <= 1e7 &&
           duration <= 1e7 && Within(speed, kFarthest) && Within(speedSpread, kFarthest) &&
           Within(gravityX, kFarthest) && Within(gravityY, kFarthest) && radius >= 0.0 && radius <= kFarthest &&
           Within(offsetX, kFarthest) && Within(offsetY, kFarthest) && Within(angle, 1e6) &&
           Within(angleSpread, 1e6);
}

// Particles still alive from an earlier cycle stay and count towards maxParticles.
void ParticleEmitter::Start()
{
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0.0;
    owed_ = 0.0;
}

void ParticleEmitter::Stop()
{
    emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::Step(double milliseconds, double x, double y)
{
    const float seconds = float(milliseconds / 1000.0);
    const float ms = float(milliseconds);
    // Survivors are packed towards the front in their old order; kept can't pass i, so no unread
    // particle is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += ms;
        if (p.age >= p.life)
            continue;
        // Velocity changes before position: from rest, a gravity of 100 over 500 ms gives a speed
        // of 50 and a move of 25 pixels.
        p.vx += float(definition_.gravityX) * seconds;
        p.vy += float(definition_.gravityY) * seconds;
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!emitting_)
        return;
    // The burst waits for a Step because the emitting position is known only here.
    if (burstDue_) {
        burstDue_ = false;
        for (int i = 0; i < definition_.burst; ++i)
            Emit(x, y);
    }
    double emitFor = milliseconds;
    if (definition_.duration > 0.0 && cycleTime_ + milliseconds >= definition_.duration) {
        // With a duration of 1000, 900 elapsed and a step of 250, the rate counts 100 ms; a
        // looping emitter goes on at 150 with its next burst due in the following Step.
        emitFor = definition_.duration - cycleTime_;
        if (loop_) {
            cycleTime_ = std::fmod(cycleTime_ + milliseconds, definition_.duration);
            burstDue_ = true;
        } else {
            emitting_ = false;
        }
    } else {
        cycleTime_ += milliseconds;
    }
    // At 20 a second, a 16 ms step owes 0.32; the fourth step reaches 1.28, emits one and keeps
    // 0.28. Particles refused by a full emitter are still paid off, so no backlog builds up.
    owed_ += definition_.rate * emitFor / 1000.0;
    while (owed_ >= 1.0) {
        owed_ -= 1.0;
        Emit(x, y);
    }
}

void ParticleEmitter::Emit(double x, double y)
{
    if (int(particles_.size()) >= definition_.maxParticles)
        return;
    Particle p;
    // Distance is uniform along the radius, not over the area, so particles gather towards the
    // centre.
    const double distance = definition_.radius * Unit();
    const double place = 2.0 * kPi * Unit();
    p.x = float(x + definition_.offsetX + distance * std::cos(place));
    p.y = float(y + definition_.offsetY + distance * std::sin(place));
    // angleSpread is the full width, so 270 with 60 gives 240 to 300, whereas the speed and life
    // spreads reach that far to either side. A speedSpread above speed can turn a particle
    // backwards.
    const double heading = Spread(definition_.angle, definition_.angleSpread / 2.0) * kPi / 180.0;
    const double speed = Spread(definition_.speed, definition_.speedSpread);
    p.vx = float(speed * std::cos(heading));
    p.vy = float(speed * std::sin(heading));
    p.life = float(Spread(definition_.life, definition_.lifeSpread));
    particles_.push_back(p);
}
