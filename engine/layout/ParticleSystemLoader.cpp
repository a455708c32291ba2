// Particle-system loader.
#include "engine/layout/ParticleSystemLoader.h"

#include <map>

#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

namespace {

// Creates particle emitters and sets their parameters from layout properties. The number and
// colour parameters live in two tables of name and setter, which the constructor uses to declare
// the names and setProperty uses to apply the values, so one new row covers both. The particle
// count is different: createNode takes it from the description, because the emitter is created
// with it. Names unknown here go on to NodeLoader.
constexpr int kDefaultParticles = 100;
// Far more than any effect draws; guards against a typo costing the memory
// of millions of particles.
constexpr int kMaxParticles = 20000;

using FloatSetter = void (ParticleSystem::*)(float);

// Built on first use and shared by all loaders of this class. A name listed here is handled before
// the named branches of setProperty, so it must not be repeated there with another meaning.
const std::map<std::string, FloatSetter>& floatSetters() {
    static const std::map<std::string, FloatSetter> setters = {
        {"emissionRate", &ParticleSystem::setEmissionRate},
        {"duration", &ParticleSystem::setDuration},
        {"life", &ParticleSystem::setLife},
        {"lifeVariance", &ParticleSystem::setLifeVar},
        {"angle", &ParticleSystem::setAngle},
        {"angleVariance", &ParticleSystem::setAngleVar},
        {"speed", &ParticleSystem::setSpeed},
        {"speedVariance", &ParticleSystem::setSpeedVar},
        {"radialAccel", &ParticleSystem::setRadialAccel},
        {"radialAccelVariance", &ParticleSystem::setRadialAccelVar},
        {"tangentialAccel", &ParticleSystem::setTangentialAccel},
        {"tangentialAccelVariance", &ParticleSystem::setTangentialAccelVar},
        {"startRadius", &ParticleSystem::setStartRadius},
        {"startRadiusVariance", &ParticleSystem::setStartRadiusVar},
        {"endRadius", &ParticleSystem::setEndRadius},
        {"endRadiusVariance", &ParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &ParticleSystem::setRotatePerSecond},
        {"rotatePerSecondVariance", &ParticleSystem::setRotatePerSecondVar},
        {"startSize", &ParticleSystem::setStartSize},
        {"startSizeVariance", &ParticleSystem::setStartSizeVar},
        {"endSize", &ParticleSystem::setEndSize},
        {"endSizeVariance", &ParticleSystem::setEndSizeVar},
        {"startSpin", &ParticleSystem::setStartSpin},
        {"startSpinVariance", &ParticleSystem::setStartSpinVar},
        {"endSpin", &ParticleSystem::setEndSpin},
        {"endSpinVariance", &ParticleSystem::setEndSpinVar},
    };
    return setters;
}

using ColorSetter = void (ParticleSystem::*)(const Color4F&);

// Works like floatSetters, but its setters take a colour with float parts, so these names are
// declared as Color4F and not as the Color3 of a node's "color".
const std::map<std::string, ColorSetter>& colorSetters() {
    static const std::map<std::string, ColorSetter> setters = {
        {"startColor", &ParticleSystem::setStartColor},
        {"startColorVariance", &ParticleSystem::setStartColorVar},
        {"endColor", &ParticleSystem::setEndColor},
        {"endColorVariance", &ParticleSystem::setEndColorVar},
    };
    return setters;
}

}  // namespace

ParticleSystemLoader::ParticleSystemLoader() {
    declare("texture", PropertyType::Picture, PropertyOrder::First);
    // Declared so that the name is known as an integer property, although its value is used in
    // createNode and not in setProperty.
    declare("totalParticles", PropertyType::Int);
    for (const auto& s : floatSetters()) declare(s.first, PropertyType::Float);
    for (const auto& s : colorSetters()) declare(s.first, PropertyType::Color4F);
    declare("gravity", PropertyType::AbsPoint);
    declare("positionVariance", PropertyType::AbsPoint);
    declare("blendFunc", PropertyType::Blend);
    declare("positionType", PropertyType::Choice, PropertyOrder::Normal, {"free", "relative", "grouped"});
    declare("emitterMode", PropertyType::Choice, PropertyOrder::Normal, {"gravity", "radius"});
    declare("autoRemoveOnFinish", PropertyType::Bool);
}

RefPtr<Node> ParticleSystemLoader::createNode(LoadContext& context) {
    const PropertyValue* total = context.description().find("totalParticles");
    int count = total ? total->intValue : kDefaultParticles;
    // Both limits are allowed: 1 and 20000 pass, while 0, -5 and 20001 are reported and give 100.
    // A count out of range is not clamped to the nearest limit.
    if (count < 1 || count > kMaxParticles) {
        context.reportProperty("totalParticles", "\"totalParticles\" must be from 1 to " + std::to_string(kMaxParticles) +
                                                     ": " + std::to_string(kDefaultParticles) + " used");
        count = kDefaultParticles;
    }
    // The check above leaves no negative count, which this cast would turn into a huge one.
    return ParticleSystem::create(static_cast<unsigned>(count));
}

void ParticleSystemLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                       LoadContext& context) {
    // On a node that is no emitter, the common properties still apply and the emitter names are
    // dropped by the base.
    auto* ps = dynamic_cast<ParticleSystem*>(node);
    if (!ps) {
        NodeLoader::setProperty(node, name, value, context);
        return;
    }
    auto f = floatSetters().find(name);
    // The setter is a pointer to a member function, so it is called on this emitter with the
    // value's float field.
    if (f != floatSetters().end()) {
        (ps->*(f->second))(value.floatValue);
        return;
    }
    auto c = colorSetters().find(name);
    if (c != colorSetters().end()) {
        (ps->*(c->second))(value.color4);
        return;
    }
    if (name == "texture") {
        RefPtr<Texture2D> texture = context.loadPicture(value.text, name);
        // When the picture cannot be loaded, the emitter keeps the texture it has.
        if (texture) ps->setTexture(texture.get());
    } else if (name == "gravity") {
        // The numbers are taken as they stand; the parent's size plays no part, unlike for a
        // node's position.
        ps->setGravity(Vec2(value.x, value.y));
    } else if (name == "positionVariance") {
        ps->setPosVar(Vec2(value.x, value.y));
    } else if (name == "blendFunc") {
        ps->setBlendFunc(value.blend);
    } else if (name == "positionType") {
        // Tests two names and lets the rest mean Free, so a new choice in the constructor needs a
        // test here too.
        ps->setPositionType(value.text == "relative"  ? ParticleSystem::PositionType::Relative
                            : value.text == "grouped" ? ParticleSystem::PositionType::Grouped
                                                      : ParticleSystem::PositionType::Free);
    } else if (name == "emitterMode") {
        // As with positionType, whatever is not "radius" means gravity mode.
        ps->setMode(value.text == "radius" ? ParticleSystem::Mode::Radius : ParticleSystem::Mode::Gravity);
    } else if (name == "autoRemoveOnFinish") {
        // From here on the common properties go to the base; totalParticles is left out because
        // createNode has already used it.
        ps->setAutoRemoveOnFinish(value.boolValue);
    } else if (name != "totalParticles") {
        NodeLoader::setProperty(node, name, value, context);
    }
}

}  // namespace engine
