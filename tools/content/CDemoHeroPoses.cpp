#include "tools/content/CDemoHeroPoses.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

// Leg lengths of the skeleton: hip to knee, knee to ankle, and the whole leg standing.
constexpr float kThighLength = 470.0f, kCalfLength = 420.0f, kLegReach = 890.0f;
constexpr int32_t kKeyStep = 50;

using SPose = CDemoHeroPoses::SPose;

//! 0 before a, 1 after b, a smooth step between.
float smooth(float p, float a, float b)
{
    const float x = std::min(1.0f, std::max(0.0f, (p - a) / (b - a)));
    return x * x * (3.0f - 2.0f * x);
}

//! 0 at the ends of 0..1, 1 in the middle.
float bell(float p)
{
    return std::sin(kPi * std::min(1.0f, std::max(0.0f, p)));
}

SPose mix(const SPose& a, const SPose& b, float w)
{
    auto lerp = [w](float x, float y) { return x + (y - x) * w; };
    SPose m;
    m.Lift = lerp(a.Lift, b.Lift);
    m.Ahead = lerp(a.Ahead, b.Ahead);
    m.Tip = lerp(a.Tip, b.Tip);
    m.Turn = lerp(a.Turn, b.Turn);
    m.Roll = lerp(a.Roll, b.Roll);
    m.Bend = lerp(a.Bend, b.Bend);
    m.Twist = lerp(a.Twist, b.Twist);
    m.Nod = lerp(a.Nod, b.Nod);
    m.Look = lerp(a.Look, b.Look);
    m.Tilt = lerp(a.Tilt, b.Tilt);
    for (int i = 0; i < 2; ++i)
    {
        m.Drop[i] = lerp(a.Drop[i], b.Drop[i]);
        m.Swing[i] = lerp(a.Swing[i], b.Swing[i]);
        m.Elbow[i] = lerp(a.Elbow[i], b.Elbow[i]);
        m.Wrist[i] = lerp(a.Wrist[i], b.Wrist[i]);
        m.Thigh[i] = lerp(a.Thigh[i], b.Thigh[i]);
        m.Splay[i] = lerp(a.Splay[i], b.Splay[i]);
        m.Knee[i] = lerp(a.Knee[i], b.Knee[i]);
        m.Ankle[i] = lerp(a.Ankle[i], b.Ankle[i]);
    }
    return m;
}

//! Standing at ease: arms down at the sides, elbows and knees a little bent.
SPose stance()
{
    SPose s;
    s.Thigh = {{0.08f, 0.08f}};
    s.Knee = {{0.16f, 0.16f}};
    s.Splay = {{0.06f, 0.06f}};
    return s;
}

//! Guard for the punches: fists up before the chest, feet apart.
SPose guard()
{
    SPose s = stance();
    s.Drop = {{1.0f, 1.0f}};
    s.Swing = {{0.7f, 0.7f}};
    s.Elbow = {{1.9f, 1.9f}};
    s.Thigh = {{0.35f, -0.2f}};
    s.Knee = {{0.35f, 0.3f}};
    s.Splay = {{0.1f, 0.1f}};
    return s;
}

//! Crouched low, as on landing.
SPose crouch(float depth)
{
    SPose s = stance();
    s.Thigh = {{0.9f * depth, 0.9f * depth}};
    s.Knee = {{1.6f * depth + 0.16f, 1.6f * depth + 0.16f}};
    s.Bend = 0.4f * depth;
    s.Drop = {{1.0f, 1.0f}};
    s.Swing = {{0.6f * depth, 0.6f * depth}};
    s.Elbow = {{0.8f, 0.8f}};
    return s;
}

//! One stride cycle at angle a (radians): legs swinging by stride, the back leg's knee bending by kick, arms
//! swinging against the legs.
SPose stride(float a, float legs, float kick, float arms, float elbow, float bend)
{
    SPose s;
    for (int i = 0; i < 2; ++i)
    {
        const float leg = std::sin(a + (i == 0 ? 0.0f : kPi));
        s.Thigh[i] = legs * leg;
        s.Knee[i] = 0.15f + kick * std::max(0.0f, -leg);
        s.Splay[i] = 0.0f;
        s.Swing[i] = -arms * leg;
        s.Elbow[i] = elbow + 0.15f * std::sin(2.0f * a);
        s.Wrist[i] = 0.15f + 0.12f * std::sin(2.0f * a);
        s.Drop[i] = 1.25f;
    }
    s.Bend = bend;
    s.Twist = 0.15f * std::sin(a);
    s.Look = -0.12f * std::sin(a);
    s.Nod = 0.05f * std::sin(2.0f * a);
    return s;
}

//! The body lifted or lowered so that the lower foot stands on the ground.
void ground(SPose& s)
{
    float reach = 0.0f;
    for (int i = 0; i < 2; ++i)
        reach = std::max(reach, (kThighLength * std::cos(s.Thigh[i]) + kCalfLength * std::cos(s.Knee[i] - s.Thigh[i])) *
                                    std::cos(s.Splay[i]));
    s.Lift += reach - kLegReach;
}

SPose runPose(float p)
{
    const float a = kTwoPi * p;
    SPose s = stride(a, 0.6f, 1.1f, 0.5f, 1.3f, 0.18f);
    s.Lift = 40.0f * std::fabs(std::sin(a));
    return s;
}

//! Carrying: a stone over the head in both hands (heavy), or a light weapon held before the chest.
SPose carryPose(bool heavy)
{
    SPose s = stance();
    if (heavy)
    {
        s.Drop = {{-0.25f, -0.25f}};
        s.Swing = {{0.45f, 0.45f}};
        s.Elbow = {{0.9f, 0.9f}};
        s.Knee = {{0.3f, 0.3f}};
        s.Thigh = {{0.15f, 0.15f}};
    }
    else
    {
        s.Drop = {{1.2f, 1.2f}};
        s.Swing = {{0.8f, 0.8f}};
        s.Elbow = {{1.0f, 1.0f}};
    }
    return s;
}

//! Leaning into a statue, hands flat on it at shoulder height; legs driving through a stride at a.
SPose pushPose(float a)
{
    SPose s = stride(a, 0.35f, 0.8f, 0.0f, 0.6f, 0.35f);
    s.Tip = -0.2f;
    s.Drop = {{0.6f, 0.6f}};
    s.Swing = {{1.4f, 1.4f}};
    s.Elbow = {{0.6f, 0.6f}};
    s.Wrist = {{-0.6f, -0.6f}};
    return s;
}

//! Holding a mirror's frame at arm's length; with a not 0 the feet step round it at that phase.
SPose mirrorPose(float a)
{
    SPose s = stance();
    s.Bend = 0.15f;
    s.Drop = {{0.9f, 0.9f}};
    s.Swing = {{1.2f, 1.2f}};
    s.Elbow = {{0.5f, 0.5f}};
    s.Splay = {{0.06f + 0.2f * std::max(0.0f, std::sin(a)), 0.06f + 0.2f * std::max(0.0f, -std::sin(a))}};
    s.Knee = {{0.16f + 0.3f * std::fabs(std::sin(a)), 0.16f + 0.3f * std::fabs(std::cos(a))}};
    s.Twist = 0.1f * std::sin(a);
    return s;
}

//! The chest held before the body in both hands, raised by up (0 at the chest, 1 over the head).
SPose chestPose(float up)
{
    SPose s = stance();
    s.Drop = {{1.0f - 1.1f * up, 1.0f - 1.1f * up}};
    s.Swing = {{0.9f + 0.5f * up, 0.9f + 0.5f * up}};
    s.Elbow = {{1.1f - 0.6f * up, 1.1f - 0.6f * up}};
    s.Knee = {{0.3f, 0.3f}};
    s.Thigh = {{0.15f, 0.15f}};
    s.Nod = -0.2f * up;
    return s;
}

//! Both hands on a wrench's handle, heaved round by turn (0 at the start, 1 at the end of the heave).
SPose wrenchPose(float turn)
{
    SPose s = stance();
    s.Bend = 0.3f;
    s.Drop = {{1.0f, 1.0f}};
    s.Swing = {{1.1f, 1.1f}};
    s.Elbow = {{0.9f, 0.9f}};
    s.Twist = -0.5f + 1.0f * turn;
    s.Roll = 0.1f * std::sin(kPi * turn);
    s.Thigh = {{0.3f, -0.1f}};
    s.Knee = {{0.5f, 0.2f}};
    return s;
}

SPose clipPose(int slot, float t, float length)
{
    const float p = length > 0.0f ? t / length : 0.0f;
    const float a = kTwoPi * p;
    switch (slot)
    {
    case 0: // idle: breathing, weight shifting, looking about
    {
        SPose s = stance();
        const float b = std::sin(a);
        s.Bend = 0.05f * b;
        s.Look = 0.2f * std::sin(a + kPi / 2.0f);
        s.Nod = 0.06f * b;
        s.Turn = 0.04f * std::sin(a + kPi / 3.0f);
        for (int i = 0; i < 2; ++i)
        {
            const float side = i == 0 ? 1.0f : -1.0f;
            s.Drop[i] = 1.25f + 0.08f * b;
            s.Swing[i] = 0.08f * std::sin(a + side);
            s.Elbow[i] = 0.35f + 0.12f * b;
            s.Knee[i] = 0.2f + 0.1f * side * std::cos(a);
            s.Thigh[i] = 0.1f + 0.05f * side * std::cos(a);
        }
        ground(s);
        return s;
    }
    case 1: // run
        return runPose(p);
    case 2: // dash: low, long strides, arms swept back
    {
        SPose s = stride(a, 0.85f, 1.4f, 0.25f, 0.4f, 0.35f);
        s.Lift = 50.0f * std::fabs(std::sin(a));
        s.Nod = -0.25f;
        s.Drop = {{0.9f, 0.9f}};
        s.Swing[0] -= 0.7f;
        s.Swing[1] -= 0.7f;
        return s;
    }
    case 3: // stop: skidding, leaning back, arms thrown forward
    {
        SPose skid = stance();
        skid.Tip = 0.25f;
        skid.Thigh = {{0.55f, -0.25f}};
        skid.Knee = {{0.1f, 0.7f}};
        skid.Ankle = {{0.4f, 0.0f}};
        skid.Drop = {{0.7f, 0.7f}};
        skid.Swing = {{0.6f, 0.6f}};
        skid.Elbow = {{0.4f, 0.4f}};
        skid.Roll = 0.05f * std::sin(6.0f * a);
        SPose s = mix(stance(), skid, smooth(p, 0.0f, 0.15f) * (1.0f - smooth(p, 0.6f, 1.0f)));
        ground(s);
        return s;
    }
    case 4: // first punch: a right jab
    {
        SPose jab = guard();
        jab.Drop[1] = 1.57f;
        jab.Swing[1] = 1.5f;
        jab.Elbow[1] = 0.05f;
        jab.Twist = -0.5f;
        jab.Turn = -0.2f;
        SPose s = mix(guard(), jab, smooth(p, 0.15f, 0.35f) * (1.0f - smooth(p, 0.6f, 1.0f)));
        s.Twist += 0.15f * bell(p / 0.25f);
        ground(s);
        return s;
    }
    case 5: // second punch: a left hook
    {
        SPose hook = guard();
        hook.Drop[0] = 1.4f;
        hook.Swing[0] = 1.2f;
        hook.Elbow[0] = 1.4f;
        hook.Twist = 0.7f;
        hook.Turn = 0.2f;
        hook.Thigh = {{-0.2f, 0.35f}};
        SPose s = mix(guard(), hook, smooth(p, 0.2f, 0.4f) * (1.0f - smooth(p, 0.6f, 1.0f)));
        s.Twist -= 0.3f * bell(p / 0.25f);
        ground(s);
        return s;
    }
    case 6: // third punch: both fists raised over the head and brought down with a hop
    {
        SPose raised = guard();
        raised.Drop = {{-0.3f, -0.3f}};
        raised.Swing = {{0.4f, 0.4f}};
        raised.Elbow = {{0.6f, 0.6f}};
        raised.Bend = -0.2f;
        raised.Nod = -0.2f;
        SPose slam = guard();
        slam.Drop = {{1.57f, 1.57f}};
        slam.Swing = {{1.3f, 1.3f}};
        slam.Elbow = {{0.2f, 0.2f}};
        slam.Bend = 0.4f;
        slam.Nod = 0.2f;
        SPose s = mix(guard(), raised, smooth(p, 0.0f, 0.3f));
        s = mix(s, slam, smooth(p, 0.3f, 0.45f));
        s = mix(s, guard(), smooth(p, 0.7f, 1.0f));
        ground(s);
        const float hop = bell((p - 0.2f) / 0.25f);
        s.Lift += 120.0f * hop;
        s.Knee[0] += 0.6f * hop;
        s.Knee[1] += 0.6f * hop;
        return s;
    }
    case 8: // death: staggers back and falls on the back
    {
        SPose s = stance();
        const float back = smooth(p, 0.0f, 0.3f), fall = smooth(p, 0.25f, 0.8f);
        s.Tip = 0.3f * back + 1.15f * fall;
        s.Lift = -830.0f * fall + 30.0f * bell((p - 0.8f) / 0.2f);
        s.Ahead = -300.0f * fall;
        s.Drop = {{1.25f - 0.95f * back, 1.25f - 0.95f * back}};
        s.Swing = {{0.6f * back - 1.0f * fall, 0.6f * back - 1.0f * fall}};
        s.Elbow = {{0.3f - 0.1f * fall, 0.3f - 0.1f * fall}};
        s.Thigh = {{0.08f + 0.3f * back - 0.45f * fall, 0.08f - 0.2f * fall}};
        s.Knee = {{0.16f + 0.5f * back - 0.3f * fall, 0.16f + 0.3f * fall}};
        s.Nod = -0.4f * back + 0.1f * fall;
        s.Look = 0.3f * fall;
        return s;
    }
    case 10: // hurt, and the start of a faint: flinching back, hands up
    {
        SPose flinch = stance();
        flinch.Bend = -0.4f;
        flinch.Nod = -0.4f;
        flinch.Drop = {{0.5f, 0.5f}};
        flinch.Swing = {{0.5f, 0.5f}};
        flinch.Elbow = {{0.8f, 0.8f}};
        flinch.Thigh = {{0.2f, 0.2f}};
        flinch.Knee = {{0.5f, 0.5f}};
        SPose s = mix(stance(), flinch, smooth(p, 0.0f, 0.35f) * (1.0f - 0.3f * smooth(p, 0.7f, 1.0f)));
        ground(s);
        s.Ahead = -40.0f * p;
        return s;
    }
    case 11: // idle: a stretch with both arms up
    {
        SPose up = stance();
        up.Drop = {{-1.2f, -1.2f}};
        up.Swing = {{0.8f, 0.8f}};
        up.Elbow = {{0.1f, 0.1f}};
        up.Bend = -0.2f;
        up.Nod = -0.3f;
        up.Ankle = {{-0.3f, -0.3f}};
        SPose s = mix(stance(), up, bell(p));
        ground(s);
        return s;
    }
    case 23: // idle: a look left and right, scratching the head
    {
        SPose s = stance();
        s.Look = 0.7f * std::sin(a);
        s.Twist = 0.25f * std::sin(a);
        const float scratch = bell(p);
        s.Drop[1] = 1.25f - 1.05f * scratch;
        s.Swing[1] = scratch;
        s.Elbow[1] = 0.3f + 1.9f * scratch;
        s.Wrist[1] = 0.3f * std::sin(8.0f * a) * scratch;
        s.Thigh = {{0.08f + 0.1f * scratch, 0.08f}};
        s.Knee = {{0.16f + 0.25f * scratch, 0.16f}};
        ground(s);
        return s;
    }
    case 12: // jump: a spring, then legs tucked and arms up, pedalling
    {
        const float up = smooth(t, 0.0f, 120.0f), tuck = smooth(t, 120.0f, 400.0f);
        SPose s = mix(crouch(0.5f), stance(), up);
        s.Drop = {{1.25f - 1.75f * up, 1.25f - 1.75f * up}};
        s.Swing = {{0.6f * up, 0.6f * up}};
        s.Thigh = {{s.Thigh[0] + tuck, s.Thigh[1] + 0.4f * tuck}};
        s.Knee = {{s.Knee[0] + 1.4f * tuck, s.Knee[1] + 0.8f * tuck}};
        const float pedal = smooth(t, 300.0f, 500.0f) * std::sin(kTwoPi * t / 500.0f);
        s.Swing[0] += 0.3f * pedal;
        s.Swing[1] -= 0.3f * pedal;
        s.Thigh[0] += 0.2f * pedal;
        s.Thigh[1] -= 0.2f * pedal;
        s.Nod = -0.2f * up;
        return s;
    }
    case 40: // running jump: a leap with the legs split
    {
        SPose leap = runPose(0.25f);
        leap.Lift = 0.0f;
        leap.Thigh = {{1.0f, -0.6f}};
        leap.Knee = {{0.3f, 1.0f}};
        leap.Drop = {{1.0f, 1.0f}};
        leap.Swing = {{-0.6f, 0.9f}};
        leap.Elbow = {{0.6f, 0.6f}};
        SPose s = mix(runPose(0.0f), leap, smooth(p, 0.0f, 0.3f));
        s.Swing[0] += 0.1f * std::sin(2.0f * a);
        s.Swing[1] -= 0.1f * std::sin(2.0f * a);
        return s;
    }
    case 13: // fall: arms up and flailing, legs pedalling
    {
        SPose s = stance();
        const float flail = std::sin(kTwoPi * t / 250.0f);
        s.Drop = {{-0.4f + 0.25f * flail, -0.4f - 0.25f * flail}};
        s.Swing = {{0.5f, 0.5f}};
        s.Elbow = {{0.4f, 0.4f}};
        s.Thigh = {{0.5f + 0.2f * flail, 0.2f - 0.2f * flail}};
        s.Knee = {{0.8f, 0.4f + 0.2f * flail}};
        s.Nod = -0.2f;
        return mix(stance(), s, smooth(p, 0.0f, 0.3f));
    }
    case 42: // falling out of a run: legs reaching forward for the landing
    {
        SPose s = stance();
        s.Thigh = {{0.7f, 0.3f}};
        s.Knee = {{0.4f, 0.9f}};
        s.Drop = {{0.6f, 0.6f}};
        s.Swing = {{0.8f + 0.1f * std::sin(2.0f * a), 0.8f - 0.1f * std::sin(2.0f * a)}};
        s.Elbow = {{0.3f, 0.3f}};
        s.Bend = 0.2f;
        return mix(runPose(0.0f), s, smooth(p, 0.0f, 0.4f));
    }
    case 16: // after a dash jump: a tucked forward roll
    {
        SPose s = crouch(1.0f);
        s.Lift = 0.0f;
        s.Tip = -kTwoPi * p;
        s.Thigh = {{1.6f, 1.6f}};
        s.Knee = {{2.0f, 2.0f}};
        s.Drop = {{1.3f, 1.3f}};
        s.Swing = {{1.0f, 1.0f}};
        s.Elbow = {{1.6f + 0.1f * std::sin(a), 1.6f - 0.1f * std::sin(a)}};
        s.Bend = 0.5f;
        s.Nod = 0.4f;
        return s;
    }
    case 21: // dash jump: a dive forward, arms back, legs trailing
    {
        SPose dive = stance();
        dive.Bend = 0.5f;
        dive.Nod = -0.3f;
        dive.Drop = {{0.9f, 0.9f}};
        dive.Swing = {{-0.9f, -0.9f}};
        dive.Thigh = {{-0.3f, -0.5f}};
        dive.Knee = {{0.6f, 0.6f}};
        dive.Ankle = {{-0.5f, -0.5f}};
        return mix(stride(0.0f, 0.85f, 1.4f, 0.25f, 0.4f, 0.35f), dive, smooth(p, 0.0f, 0.4f));
    }
    case 18: // launched: straight up with arms over the head, spinning once
    {
        SPose s = stance();
        const float w = smooth(p, 0.0f, 0.25f);
        s.Drop = {{1.25f - 2.55f * w, 1.25f - 2.55f * w}};
        s.Swing = {{0.5f, 0.5f}};
        s.Elbow = {{0.3f - 0.2f * w, 0.3f - 0.2f * w}};
        s.Thigh = {{0.0f, 0.0f}};
        s.Knee = {{0.0f, 0.0f}};
        s.Ankle = {{-0.6f * w, -0.6f * w}};
        s.Turn = kTwoPi * smooth(p, 0.1f, 0.9f);
        s.Nod = -0.2f * w;
        return s;
    }
    case 19: // landing out of a launch: a deep crouch and up again
    case 14: // landing
    {
        SPose s = crouch((slot == 19 ? 1.0f : 0.65f) * (1.0f - smooth(p, 0.2f, 1.0f)));
        s.Swing[0] += 0.1f * bell(p);
        s.Swing[1] -= 0.1f * bell(p);
        ground(s);
        return s;
    }
    case 36: // landing into the run
    {
        SPose s = mix(crouch(0.6f), runPose(p * 0.5f), smooth(p, 0.0f, 0.6f));
        return s;
    }
    case 24: // stagger: wobbling, arms wheeling
    {
        SPose s = stance();
        s.Roll = 0.2f * std::sin(1.5f * a);
        s.Turn = 0.3f * std::sin(a);
        s.Drop = {{0.7f + 0.35f * std::sin(2.0f * a), 0.7f - 0.35f * std::sin(2.0f * a)}};
        s.Swing = {{0.5f * std::cos(2.0f * a), -0.5f * std::cos(2.0f * a)}};
        s.Thigh = {{0.08f + 0.3f * bell(p), 0.08f - 0.2f * bell(p)}};
        s.Knee = {{0.16f + 0.3f * bell(p), 0.16f + 0.2f * bell(p)}};
        s = mix(stance(), s, smooth(p, 0.0f, 0.2f) * (1.0f - smooth(p, 0.8f, 1.0f)));
        ground(s);
        s.Ahead = -50.0f * p;
        return s;
    }
    case 32: // hurt on slippery ground: the feet fly forward, down on the bottom
    {
        SPose slip = stance();
        slip.Thigh = {{1.2f, 1.0f}};
        slip.Knee = {{0.3f, 0.5f}};
        slip.Tip = 0.6f;
        slip.Lift = -350.0f;
        slip.Drop = {{0.3f, 0.3f}};
        slip.Swing = {{0.8f, 0.8f}};
        slip.Elbow = {{0.5f, 0.5f}};
        slip.Nod = 0.3f;
        return mix(stance(), slip, smooth(p, 0.0f, 0.5f) * (1.0f - 0.4f * smooth(p, 0.8f, 1.0f)));
    }
    case 33: // recoil: bounced back off a guard
    {
        SPose jolt = guard();
        jolt.Bend = -0.35f;
        jolt.Nod = -0.3f;
        jolt.Swing = {{-0.8f, -0.8f}};
        jolt.Elbow = {{0.5f, 0.5f}};
        jolt.Thigh = {{0.3f, -0.4f}};
        jolt.Knee = {{0.4f, 0.5f}};
        SPose s = mix(guard(), jolt, bell(p));
        ground(s);
        s.Ahead = -60.0f * p;
        return s;
    }
    case 37: // hurt and knocked back off the feet
    {
        SPose hit = stance();
        hit.Tip = 0.5f;
        hit.Lift = 60.0f;
        hit.Drop = {{0.7f, 0.7f}};
        hit.Swing = {{1.1f, 1.1f}};
        hit.Thigh = {{0.6f, 0.6f}};
        hit.Knee = {{0.8f, 0.8f}};
        hit.Nod = 0.4f;
        return mix(stance(), hit, bell(p));
    }
    case 44:  // burnt feet: hopping from foot to foot, arms flapping
    case 176: // burnt feet, holding one foot
    {
        SPose s = stance();
        if (slot == 44)
        {
            const float first = bell(p * 2.0f), second = bell(p * 2.0f - 1.0f);
            s.Thigh = {{0.08f + 0.8f * first, 0.08f + 0.8f * second}};
            s.Knee = {{0.16f + 1.5f * first, 0.16f + 1.5f * second}};
            s.Drop = {{0.1f + 0.4f * std::sin(2.0f * a), 0.1f - 0.4f * std::sin(2.0f * a)}};
            s.Swing = {{0.5f, 0.5f}};
            s.Elbow = {{0.5f, 0.5f}};
            s.Look = 0.3f * std::sin(a);
        }
        else
        {
            s.Thigh = {{0.5f, 0.08f}};
            s.Knee = {{1.9f, 0.3f}};
            s.Drop = {{1.5f, 0.4f + 0.3f * std::sin(2.0f * a)}};
            s.Swing = {{0.6f, 0.3f}};
            s.Bend = 0.5f;
            s.Tilt = 0.2f * std::sin(a);
        }
        s.Nod -= 0.3f;
        s = mix(stance(), s, smooth(p, 0.0f, 0.15f) * (1.0f - smooth(p, 0.85f, 1.0f)));
        ground(s);
        s.Lift += 100.0f * std::fabs(std::sin(2.0f * a));
        return s;
    }
    case 46: // walk
    {
        SPose s = stride(a, 0.35f, 0.5f, 0.25f, 0.35f, 0.05f);
        s.Drop = {{1.3f, 1.3f}};
        ground(s);
        return s;
    }
    case 200: // hop: feet together, down into a crouch, a spring with the legs tucked and the arms up, and down
    {
        const float air = bell(p), squat = 1.0f - air;
        SPose s = crouch(0.45f * squat);
        s.Drop = {{1.0f - 1.3f * air, 1.0f - 1.3f * air}};
        s.Swing = {{0.3f + 0.3f * air, 0.3f + 0.3f * air}};
        s.Knee[0] += 0.9f * air;
        s.Knee[1] += 0.9f * air;
        s.Thigh[0] += 0.5f * air;
        s.Thigh[1] += 0.5f * air;
        s.Nod = -0.15f * air;
        ground(s);
        s.Lift += 160.0f * air;
        return s;
    }
    case 141: // dizzy: swaying in a circle, arms dangling, head lolling
    {
        SPose s = stance();
        s.Roll = 0.12f * std::sin(a);
        s.Tip = 0.1f * std::cos(a);
        s.Look = -0.3f * std::sin(a);
        s.Tilt = 0.3f * std::cos(a);
        s.Drop = {{1.45f, 1.45f}};
        s.Swing = {{0.3f * std::cos(a), -0.3f * std::cos(a)}};
        s.Elbow = {{0.2f, 0.2f}};
        s.Knee = {{0.3f + 0.15f * std::sin(a), 0.3f - 0.15f * std::sin(a)}};
        s.Thigh = {{0.15f + 0.08f * std::sin(a), 0.15f - 0.08f * std::sin(a)}};
        ground(s);
        return s;
    }
    // Carrying: a stone (82 to 85) held over the head in both hands, a light weapon (67, 68, 69, 74) before the chest.
    case 82: // picking a stone up: down into a squat, hands to the ground, up with it over the head
    case 67: // picking a light weapon up: a bow to the ground and up
    {
        const bool heavy = slot == 82;
        SPose low = stance();
        low.Bend = 0.9f;
        low.Thigh = {{0.9f, 0.9f}};
        low.Knee = {{1.4f, 1.4f}};
        low.Ankle = {{-0.4f, -0.4f}};
        low.Drop = {{1.5f, 1.5f}};
        low.Swing = {{0.9f, 0.9f}};
        low.Lift = -350.0f;
        const SPose held = heavy ? carryPose(true) : carryPose(false);
        SPose s = mix(mix(stance(), low, smooth(p, 0.0f, 0.4f)), held, smooth(p, 0.5f, 1.0f));
        return s;
    }
    case 83: // holding a stone overhead, standing
    case 68: // holding a light weapon, standing
    {
        SPose s = carryPose(slot == 83);
        s.Lift += 10.0f * std::sin(a);
        s.Bend += 0.04f * std::sin(a);
        return s;
    }
    case 84: // running with a stone overhead
    case 74: // running with a light weapon
    {
        SPose s = runPose(p);
        const SPose held = carryPose(slot == 84);
        s.Drop = held.Drop;
        s.Swing = held.Swing;
        s.Elbow = held.Elbow;
        return s;
    }
    case 85: // the throw: the stone drawn back over the head, then hurled forward (it leaves at 200 ms)
    case 69: // a swing of a light weapon: drawn back, then brought down forward
    {
        SPose back = carryPose(slot == 85);
        back.Tip = 0.25f;
        back.Swing = {{-0.3f, -0.3f}};
        back.Elbow = {{1.2f, 1.2f}};
        SPose out = stance();
        out.Bend = 0.45f;
        out.Drop = {{1.3f, 1.3f}};
        out.Swing = {{1.5f, 1.5f}};
        out.Elbow = {{0.05f, 0.05f}};
        out.Thigh = {{0.5f, -0.2f}};
        out.Knee = {{0.5f, 0.2f}};
        const SPose wound = mix(carryPose(slot == 85), back, smooth(p, 0.0f, 0.3f));
        return mix(wound, out, smooth(p, 0.3f, 0.5f) * (1.0f - 0.6f * smooth(p, 0.75f, 1.0f)));
    }
    // climbing, ropes and swings
    // On a wall: hands high on the face, knees drawn in; a climbing cycle moves arms and legs in turn.
    case 87: // grabbing the wall: a reach up from the jump into the clinging pose
    case 64: // clinging: a slow breath against the wall
    case 65: // climbing up, hand over hand
    case 66: // climbing down, the cycle the other way
    case 79: // sideways to the left, the left hand leading
    case 80: // sideways to the right
    {
        SPose cling = stance();
        cling.Drop = {{-1.2f, -1.2f}};
        cling.Swing = {{0.35f, 0.35f}};
        cling.Elbow = {{0.6f, 0.6f}};
        cling.Thigh = {{0.55f, 0.55f}};
        cling.Knee = {{0.9f, 0.9f}};
        cling.Ankle = {{-0.3f, -0.3f}};
        cling.Nod = -0.25f;
        if (slot == 87)
            return mix(mix(stance(), crouch(0.4f), bell(2.0f * p)), cling, smooth(p, 0.3f, 1.0f));
        if (slot == 64)
        {
            cling.Lift = 12.0f * std::sin(a);
            cling.Bend = 0.05f * std::sin(a);
            return cling;
        }
        const float c = std::sin(slot == 66 ? -a : a);
        if (slot == 65 || slot == 66)
        {
            cling.Drop = {{-1.2f - 0.35f * c, -1.2f + 0.35f * c}};
            cling.Elbow = {{0.6f + 0.4f * c, 0.6f - 0.4f * c}};
            cling.Thigh = {{0.55f + 0.35f * c, 0.55f - 0.35f * c}};
            cling.Knee = {{0.9f + 0.5f * c, 0.9f - 0.5f * c}};
            cling.Lift = 30.0f * std::sin(2.0f * a);
            return cling;
        }
        const float lead = slot == 79 ? 1.0f : -1.0f;
        cling.Roll = 0.08f * lead * c;
        cling.Drop = {{-1.2f + 0.4f * lead * c, -1.2f - 0.4f * lead * c}};
        cling.Splay = {{0.1f + 0.25f * lead * c, 0.1f - 0.25f * lead * c}};
        cling.Look = 0.3f * lead;
        return cling;
    }
    // Hanging by the hands from a rope or a swing point: arms straight up, legs below.
    case 70:  // hanging, a gentle sway
    case 130: // along the rope hand over hand
    case 131: // pulling up to the rope
    case 132: // holding on pulled up, legs wrapped
    case 133: // letting down again
    case 134: // sliding down the rope, legs trailing
    case 135: // a kick from the rope
    case 136: // hit while hanging
    case 138: // a swing out to one side of the slide rope
    case 139: // and to the other
    case 140: // losing hold of the rope
    {
        SPose hang = stance();
        hang.Drop = {{-1.45f, -1.45f}};
        hang.Swing = {{0.15f, 0.15f}};
        hang.Elbow = {{0.1f, 0.1f}};
        hang.Thigh = {{0.1f, 0.1f}};
        hang.Knee = {{0.25f, 0.25f}};
        hang.Ankle = {{0.4f, 0.4f}};
        hang.Nod = -0.15f;
        SPose up = hang;
        up.Elbow = {{1.9f, 1.9f}};
        up.Swing = {{0.6f, 0.6f}};
        up.Lift = 300.0f;
        up.Thigh = {{0.9f, 0.9f}};
        up.Knee = {{1.3f, 1.3f}};
        switch (slot)
        {
        case 70:
            hang.Tip = 0.08f * std::sin(a);
            hang.Thigh = {{0.1f + 0.1f * std::sin(a), 0.1f - 0.1f * std::sin(a)}};
            return hang;
        case 130:
            hang.Drop = {{-1.45f + 0.3f * std::sin(a), -1.45f - 0.3f * std::sin(a)}};
            hang.Swing = {{0.15f + 0.35f * std::sin(a), 0.15f - 0.35f * std::sin(a)}};
            hang.Thigh = {{0.3f * std::sin(a), -0.3f * std::sin(a)}};
            hang.Twist = 0.15f * std::sin(a);
            return hang;
        case 131:
            return mix(hang, up, smooth(p, 0.0f, 0.8f));
        case 132:
            up.Lift += 10.0f * std::sin(a);
            return up;
        case 133:
            return mix(up, hang, smooth(p, 0.0f, 0.8f));
        case 134:
            hang.Tip = -0.3f;
            hang.Thigh = {{0.5f + 0.05f * std::sin(2.0f * a), 0.4f - 0.05f * std::sin(2.0f * a)}};
            hang.Knee = {{0.3f, 0.4f}};
            return hang;
        case 135:
        {
            SPose kick = hang;
            kick.Thigh = {{1.4f, 1.4f}};
            kick.Knee = {{0.1f, 0.1f}};
            kick.Tip = 0.4f;
            return mix(hang, kick, bell(p));
        }
        case 136:
        {
            SPose struck = hang;
            struck.Tip = -0.35f;
            struck.Nod = 0.4f;
            struck.Thigh = {{-0.3f, -0.2f}};
            return mix(hang, struck, bell(p));
        }
        case 138:
        case 139:
        {
            SPose out = hang;
            const float side = slot == 138 ? 1.0f : -1.0f;
            out.Roll = 0.5f * side;
            out.Splay = {{0.3f, 0.3f}};
            out.Look = 0.3f * side;
            return mix(hang, out, bell(p));
        }
        default: // 140: one hand lets go, the body drops away
        {
            SPose off = hang;
            off.Drop = {{-1.45f, 0.8f}};
            off.Tip = -0.5f;
            off.Thigh = {{0.6f, 0.2f}};
            off.Knee = {{0.9f, 0.5f}};
            return mix(hang, off, smooth(p, 0.0f, 0.6f));
        }
        }
    }
    // Swinging from a swing point: the body leans with the swing, legs pumping.
    case 71: // far back
    case 72: // far forward (also the slide rope's hang, riding it down)
    case 75: // back, swinging back
    case 77: // back, swinging forward
    case 76: // forward, swinging forward
    case 78: // forward, swinging back
    {
        SPose hang = stance();
        hang.Drop = {{-1.45f, -1.45f}};
        hang.Swing = {{0.15f, 0.15f}};
        hang.Elbow = {{0.1f, 0.1f}};
        hang.Knee = {{0.3f, 0.3f}};
        hang.Ankle = {{0.4f, 0.4f}};
        const float lean = slot == 71 ? -0.6f : slot == 72 ? 0.6f : (slot == 75 || slot == 77) ? -0.3f : 0.3f;
        const bool pump = slot == 77 || slot == 76;
        SPose s = hang;
        s.Tip = -lean;
        s.Thigh = {{(pump ? 0.9f : -0.2f) * std::fabs(lean) * 2.0f, (pump ? 0.9f : -0.2f) * std::fabs(lean) * 2.0f}};
        s.Knee = {{pump ? 0.4f : 0.9f, pump ? 0.4f : 0.9f}};
        if (slot == 72)
        {
            s.Thigh = {{0.7f + 0.1f * std::sin(a), 0.7f - 0.1f * std::sin(a)}};
            s.Tip = -0.4f + 0.05f * std::sin(a);
            return s;
        }
        return mix(hang, s, smooth(p, 0.0f, 0.5f));
    }
    // balance beams, ledges and the spin
    case 25: // spin: arms flung out, a whole turn and a half about the body, crouched a little
    {
        SPose s = crouch(0.25f);
        const float spin = smooth(p, 0.05f, 0.9f);
        s.Turn = 3.0f * kPi * spin;
        s.Drop = {{0.35f, 0.35f}};
        s.Swing = {{0.2f, 0.2f}};
        s.Elbow = {{0.2f, 0.2f}};
        s.Tilt = 0.2f * bell(p);
        ground(s);
        return s;
    }
    case 34: // finishing blow: a spring up with both fists over the head, brought down in front on landing
    {
        const float up = bell(p * 1.6f), slam = smooth(p, 0.55f, 0.7f);
        SPose s = crouch(0.35f * (1.0f - up));
        s.Drop = {{1.0f - 2.3f * up + 2.0f * slam, 1.0f - 2.3f * up + 2.0f * slam}};
        s.Swing = {{0.4f + 1.1f * slam, 0.4f + 1.1f * slam}};
        s.Elbow = {{0.3f, 0.3f}};
        s.Bend = 0.6f * slam;
        ground(s);
        s.Lift += 220.0f * up;
        return s;
    }
    case 35: // running out of the spin: strides winding down, the arms coming in from the spin
    {
        SPose s = stride(2.0f * a, 0.5f * (1.0f - 0.4f * p), 0.9f, 0.4f, 1.0f, 0.15f);
        s.Drop[0] = s.Drop[1] = 0.5f + 0.75f * p;
        s.Turn = 0.5f * (1.0f - smooth(p, 0.0f, 0.5f));
        ground(s);
        return s;
    }
    case 54: // landing from the aerial spin standing: down into a crouch with the arms out, up again
    case 160: // landing from a hop on the ledge
    {
        SPose s = mix(crouch(0.7f), stance(), smooth(p, 0.3f, 1.0f));
        s.Drop = {{0.5f + 0.8f * p, 0.5f + 0.8f * p}};
        s.Swing = {{0.3f * bell(p), 0.3f * bell(p)}};
        ground(s);
        return s;
    }
    case 55: // landing from the aerial spin into a run: a short crouch, then the first strides
    {
        SPose s = mix(crouch(0.6f), runPose(p), smooth(p, 0.15f, 0.6f));
        ground(s);
        return s;
    }
    case 56: // on a beam, standing: arms out wide, swaying from side to side to keep upright
    case 57: // on a beam, walking: slow careful steps, arms out wide
    {
        SPose s = slot == 57 ? stride(a, 0.3f, 0.4f, 0.0f, 0.25f, 0.08f) : stance();
        s.Drop = {{0.45f + 0.12f * std::sin(a), 0.45f - 0.12f * std::sin(a)}};
        s.Swing = {{0.25f, 0.25f}};
        s.Elbow = {{0.2f, 0.2f}};
        s.Roll = 0.12f * std::sin(a);
        s.Tilt = -0.1f * std::sin(a);
        s.Look = 0.1f * std::sin(a);
        ground(s);
        return s;
    }
    case 62: // falling off a beam to the right: a roll over, arms wheeling, legs kicked up
    case 63: // falling off a beam to the left
    {
        const float side = slot == 62 ? 1.0f : -1.0f, fall = smooth(p, 0.0f, 0.7f);
        SPose s = stance();
        s.Roll = side * 1.4f * fall;
        s.Drop = {{0.5f - 1.7f * fall, 0.5f - 1.7f * fall}};
        s.Swing = {{0.7f + 0.3f * std::sin(3.0f * a), 0.7f - 0.3f * std::sin(3.0f * a)}};
        s.Thigh = {{0.9f * fall, 0.4f * fall}};
        s.Knee = {{0.3f + 0.8f * fall, 0.3f + 1.2f * fall}};
        s.Nod = -0.4f * fall;
        s.Lift = -300.0f * fall;
        return s;
    }
    case 147: // on a ledge, standing with the back to the wall: arms spread flat against it
    case 148: // on a ledge, a side-step to the right
    case 149: // on a ledge, a side-step to the left
    {
        SPose s = stance();
        s.Drop = {{0.6f, 0.6f}};
        s.Swing = {{-0.35f, -0.35f}};
        s.Elbow = {{0.15f, 0.15f}};
        s.Tip = 0.05f;
        if (slot != 147)
        {
            // The leading foot slides out to the side, the other closes up to it.
            const int lead = slot == 148 ? 1 : 0;
            s.Splay[lead] = 0.06f + 0.35f * bell(p);
            s.Splay[1 - lead] = 0.06f + 0.2f * bell(1.4f * p - 0.4f);
            s.Thigh[lead] = 0.08f + 0.15f * bell(p);
            s.Knee[lead] = 0.16f + 0.3f * bell(p);
            s.Look = (lead == 1 ? -0.3f : 0.3f);
            s.Drop[lead] = 0.6f - 0.2f * bell(p);
        }
        else
        {
            s.Look = 0.25f * std::sin(a);
            s.Nod = -0.1f;
        }
        ground(s);
        return s;
    }
    case 150: // from the ledge down to hang below it: a squat, the hands to the edge, the legs let down
    case 154: // from hanging back up onto the ledge
    {
        const float down = slot == 150 ? smooth(p, 0.0f, 1.0f) : 1.0f - smooth(p, 0.0f, 1.0f);
        SPose squat = crouch(0.8f);
        squat.Drop = {{1.3f, 1.3f}};
        squat.Swing = {{0.8f, 0.8f}};
        SPose hang = stance();
        hang.Drop = {{-1.4f, -1.4f}};
        hang.Swing = {{0.2f, 0.2f}};
        hang.Elbow = {{0.15f, 0.15f}};
        hang.Thigh = {{0.1f, 0.1f}};
        hang.Knee = {{0.3f, 0.3f}};
        SPose s = mix(mix(stance(), squat, bell(down * 1.4f)), hang, smooth(down, 0.5f, 1.0f));
        // The hands reach forward for the edge all the way.
        s.Swing = {{0.5f + 0.4f * bell(down), 0.5f + 0.4f * bell(down)}};
        s.Lift = -200.0f * bell(down);
        return s;
    }
    case 151: // hanging below the ledge: arms up to the edge, the legs dangling
    case 152: // hanging, a reach hand over hand to the right
    case 153: // hanging, a reach hand over hand to the left
    {
        SPose s = stance();
        s.Drop = {{-1.4f, -1.4f}};
        s.Swing = {{0.2f, 0.2f}};
        s.Elbow = {{0.15f, 0.15f}};
        s.Thigh = {{0.1f + 0.15f * std::sin(a), 0.1f - 0.15f * std::sin(a)}};
        s.Knee = {{0.3f + 0.2f * std::sin(a), 0.3f - 0.2f * std::sin(a)}};
        s.Nod = -0.2f;
        if (slot != 151)
        {
            const int lead = slot == 152 ? 1 : 0;
            s.Drop[lead] = -1.4f + 0.5f * bell(p);
            s.Drop[1 - lead] = -1.4f + 0.3f * bell(2.0f * p - 1.0f);
            s.Roll = (lead == 1 ? 0.1f : -0.1f) * bell(p);
        }
        return s;
    }
    case 155: // hit on the ledge: a flinch against the wall, hands to the face
    case 156: // hit while hanging: the legs kicking, the body swinging out
    {
        SPose s = stance();
        const float hit = bell(p);
        if (slot == 155)
        {
            s.Drop = {{0.6f + 0.7f * hit, 0.6f + 0.7f * hit}};
            s.Swing = {{-0.35f + 1.2f * hit, -0.35f + 1.2f * hit}};
            s.Elbow = {{0.15f + 1.6f * hit, 0.15f + 1.6f * hit}};
            s.Bend = 0.3f * hit;
            s.Nod = 0.4f * hit;
            ground(s);
        }
        else
        {
            s.Drop = {{-1.4f, -1.4f}};
            s.Swing = {{0.2f, 0.2f}};
            s.Thigh = {{0.7f * hit, 0.3f * hit}};
            s.Knee = {{0.3f + 1.1f * hit, 0.3f + 0.6f * hit}};
            s.Tip = -0.3f * hit;
            s.Nod = 0.3f * hit;
        }
        return s;
    }
    case 157: // a hop on the ledge: down into a crouch with the back to the wall, and the spring
    {
        SPose s = mix(stance(), crouch(0.5f), bell(p * 1.2f));
        s.Drop = {{0.6f - 0.5f * p, 0.6f - 0.5f * p}};
        s.Swing = {{-0.35f, -0.35f}};
        ground(s);
        return s;
    }
    case 158: // the hop in the air: the knees drawn up, arms out to the wall
    {
        SPose s = stance();
        const float tuck = bell(p);
        s.Thigh = {{0.2f + 0.7f * tuck, 0.2f + 0.7f * tuck}};
        s.Knee = {{0.3f + 1.2f * tuck, 0.3f + 1.2f * tuck}};
        s.Drop = {{0.4f - 0.3f * tuck, 0.4f - 0.3f * tuck}};
        s.Swing = {{-0.45f, -0.45f}};
        s.Lift = 80.0f * tuck;
        return s;
    }
    // pushing and holding
    case 161: // taking the statue: a step in, hands flat on its side, weight leaning in
    {
        const SPose lean = pushPose(0.0f);
        return mix(stance(), lean, smooth(p, 0.0f, 0.7f));
    }
    case 162: // pushing forward: leaning in, short driving strides
    case 163: // pulling back: leaning back, stepping backwards
    case 164: // shoving sideways to the right: side steps
    case 165: // and to the left
    {
        SPose s = pushPose(a);
        if (slot == 163)
        {
            s.Tip = 0.25f;
            s.Bend = -0.1f;
            s.Thigh = {{-s.Thigh[0], -s.Thigh[1]}};
        }
        else if (slot == 164 || slot == 165)
        {
            const float side = slot == 164 ? 1.0f : -1.0f;
            s.Thigh = {{0.1f, 0.1f}};
            s.Splay = {{0.1f + 0.25f * side * std::sin(a), 0.1f - 0.25f * side * std::sin(a)}};
            s.Roll = 0.08f * side;
            s.Twist = 0.2f * side;
        }
        ground(s);
        return s;
    }
    case 143: // taking the mirror: reaching out to its frame with both hands
        return mix(stance(), mirrorPose(0.0f), smooth(p, 0.0f, 0.8f));
    case 144: // holding it: steady, a slow breath
    {
        SPose s = mirrorPose(0.0f);
        s.Lift += 8.0f * std::sin(a);
        return s;
    }
    case 145: // turning it one way: walking round it with little steps
    case 146: // and the other way
        return mirrorPose((slot == 145 ? 1.0f : -1.0f) * a);
    case 26: // lifting the chest: down to it, up with it held before the chest
    {
        SPose low = chestPose(0.0f);
        low.Bend = 0.9f;
        low.Thigh = {{0.9f, 0.9f}};
        low.Knee = {{1.4f, 1.4f}};
        low.Lift = -300.0f;
        return mix(mix(stance(), low, smooth(p, 0.0f, 0.4f)), chestPose(0.0f), smooth(p, 0.5f, 1.0f));
    }
    case 27: // holding it up: its weight bobbing
    {
        SPose s = chestPose(0.0f);
        s.Lift += 15.0f * std::sin(a);
        s.Elbow = {{1.1f + 0.1f * std::sin(a), 1.1f + 0.1f * std::sin(a)}};
        return s;
    }
    case 30: // one shake: raised high and shaken down twice
        return chestPose(bell(p) * (0.6f + 0.4f * std::sin(2.0f * a)));
    case 28: // opening it: set down, the lid thrown up, arms up in joy
    {
        SPose down = chestPose(0.0f);
        down.Bend = 0.6f;
        down.Knee = {{0.9f, 0.9f}};
        down.Thigh = {{0.6f, 0.6f}};
        down.Lift = -150.0f;
        SPose joy = stance();
        joy.Drop = {{-0.4f, -0.4f}};
        joy.Swing = {{0.3f, 0.3f}};
        joy.Nod = -0.3f;
        return mix(mix(chestPose(0.0f), down, smooth(p, 0.0f, 0.4f)), joy, smooth(p, 0.55f, 1.0f));
    }
    case 81: // taking the wrench: both hands onto the handle at chest height
    {
        SPose grip = wrenchPose(0.0f);
        return mix(stance(), grip, smooth(p, 0.0f, 0.8f));
    }
    case 73: // turning it: a heave round from one side to the other
        return wrenchPose(smooth(p, 0.1f, 0.8f));
    case 196: // taking up the besom: a bow to it, up with it held out
    {
        SPose low = stance();
        low.Bend = 0.8f;
        low.Drop = {{1.4f, 1.2f}};
        low.Swing = {{1.0f, 0.3f}};
        low.Knee = {{0.7f, 0.7f}};
        low.Thigh = {{0.5f, 0.5f}};
        low.Lift = -120.0f;
        SPose held = stance();
        held.Drop = {{0.9f, 1.25f}};
        held.Swing = {{0.9f, 0.0f}};
        held.Elbow = {{1.2f, 0.3f}};
        return mix(mix(stance(), low, smooth(p, 0.0f, 0.4f)), held, smooth(p, 0.6f, 0.9f));
    }
    case 197: // mounting it: one leg swung over, crouched on the shaft
    {
        SPose ride = crouch(0.5f);
        ride.Drop = {{1.1f, 1.1f}};
        ride.Swing = {{1.1f, 1.1f}};
        SPose over = stance();
        over.Splay = {{0.9f, 0.06f}};
        over.Thigh = {{0.8f, 0.1f}};
        return mix(mix(stance(), over, smooth(p, 0.0f, 0.4f)), ride, smooth(p, 0.5f, 1.0f));
    }
    case 185: // a flourish with the besom: swept round overhead
    {
        SPose s = stance();
        s.Drop = {{-0.3f + 1.5f * (1.0f - bell(p)), 1.25f}};
        s.Swing = {{0.8f * std::sin(a), 0.0f}};
        s.Twist = 0.4f * std::sin(a);
        s.Look = 0.3f * std::sin(a);
        return s;
    }
    // the flying stage and the hip attack
    case 17: // the ground pound's wind-up: curled up, knees to the chest, arms over the head
    {
        SPose ball = stance();
        const float w = smooth(p, 0.0f, 0.7f);
        ball.Thigh = {{1.6f * w, 1.6f * w}};
        ball.Knee = {{2.0f * w, 2.0f * w}};
        ball.Drop = {{1.25f - 2.4f * w, 1.25f - 2.4f * w}};
        ball.Bend = 0.4f * w;
        ball.Tip = -0.3f * bell(p);
        return ball;
    }
    case 47: // the aerial spin: arms out, the body whirling twice about its axis
    {
        SPose s = stance();
        s.Drop = {{0.2f, 0.2f}};
        s.Swing = {{0.3f, 0.3f}};
        s.Thigh = {{0.4f, 0.2f}};
        s.Knee = {{0.8f, 0.5f}};
        s.Turn = 2.0f * kTwoPi * smooth(p, 0.0f, 0.9f);
        return s;
    }
    case 104: // riding the broom: sitting astride, hands forward on the handle, swaying a little
    case 142: // the take-off: astride, arms up in a cheer
    {
        SPose s = stance();
        s.Thigh = {{1.3f, 1.3f}};
        s.Splay = {{0.35f, 0.35f}};
        s.Knee = {{1.4f, 1.4f}};
        s.Bend = 0.3f + 0.05f * std::sin(a);
        s.Lift = -300.0f + 20.0f * std::sin(a);
        if (slot == 104)
        {
            s.Drop = {{1.2f, 1.2f}};
            s.Swing = {{1.1f, 1.1f}};
            s.Elbow = {{0.4f, 0.4f}};
        }
        else
        {
            s.Drop = {{-0.9f + 0.2f * std::sin(2.0f * a), -0.9f - 0.2f * std::sin(2.0f * a)}};
            s.Look = 0.3f * std::sin(a);
        }
        return s;
    }
    case 112: // hurt on the broom: thrown back, then astride again
    case 113: // death on the broom: thrown back and slumped
    {
        SPose ride = stance();
        ride.Thigh = {{1.3f, 1.3f}};
        ride.Knee = {{1.4f, 1.4f}};
        ride.Lift = -300.0f;
        SPose back = ride;
        back.Tip = 0.7f;
        back.Drop = {{0.4f, 0.4f}};
        back.Swing = {{-0.5f, -0.5f}};
        back.Nod = -0.4f;
        return mix(ride, back, slot == 113 ? smooth(p, 0.0f, 0.5f) : bell(p));
    }
    case 181: // the apple throw (and the catch's fling): the right arm drawn back beside the shoulder, then flung
              // forward (out at 300 ms); it never passes through the arms-out bind pose
    {
        SPose ride = stance();
        ride.Thigh = {{1.3f, 1.3f}};
        ride.Knee = {{1.4f, 1.4f}};
        ride.Lift = -300.0f;
        ride.Drop = {{1.2f, 1.2f}};
        ride.Swing = {{1.1f, 1.1f}};
        SPose drawn = ride;
        drawn.Drop[1] = 0.3f;
        drawn.Swing[1] = -0.8f;
        drawn.Elbow[1] = 1.5f;
        drawn.Twist = -0.4f;
        SPose flung = ride;
        flung.Drop[1] = 0.6f;
        flung.Swing[1] = 1.6f;
        flung.Elbow[1] = 0.05f;
        flung.Twist = 0.3f;
        return mix(mix(ride, drawn, smooth(p, 0.0f, 0.4f)), flung, smooth(p, 0.4f, 0.55f));
    }
    // slide, roar, thrash and the catch
    case 9:  // sliding on ice: crouched sideways, arms out for balance, swaying
    case 91: // sliding on wet ground: lower, arms waving
    {
        const bool wet = slot == 91;
        SPose s = crouch(wet ? 0.6f : 0.4f);
        s.Twist = 0.5f + 0.1f * std::sin(a);
        s.Look = -0.4f;
        s.Roll = 0.08f * std::sin(a);
        s.Drop = {{0.7f + (wet ? 0.3f : 0.15f) * std::sin(a), 0.7f - (wet ? 0.3f : 0.15f) * std::sin(a)}};
        s.Swing = {{0.2f, -0.2f}};
        s.Elbow = {{0.3f + 0.1f * std::cos(a), 0.3f - 0.1f * std::cos(a)}};
        s.Splay = {{0.25f, 0.25f}};
        s.Thigh[0] += 0.1f * std::sin(a);
        s.Thigh[1] -= 0.1f * std::sin(a);
        return s;
    }
    case 20: // roar: drawn back, then thrust forward with the arms spread and the head up
    {
        SPose back = stance();
        back.Tip = 0.2f;
        back.Bend = -0.2f;
        back.Drop = {{1.0f, 1.0f}};
        back.Swing = {{-0.4f, -0.4f}};
        back.Elbow = {{1.0f, 1.0f}};
        SPose out = stance();
        out.Bend = 0.35f;
        out.Nod = -0.5f;
        out.Drop = {{0.6f, 0.6f}};
        out.Swing = {{0.5f, 0.5f}};
        out.Elbow = {{0.2f, 0.2f}};
        out.Thigh = {{0.4f, -0.2f}};
        out.Knee = {{0.6f, 0.2f}};
        const SPose drawn = mix(stance(), back, smooth(p, 0.0f, 0.2f));
        SPose s = mix(drawn, out, smooth(p, 0.2f, 0.35f) * (1.0f - smooth(p, 0.8f, 1.0f)));
        s.Look = 0.1f * std::sin(3.0f * a) * bell(p);
        ground(s);
        return s;
    }
    // Paddling the raft from its edge, kneeling: the left side's clips (116, 114, 118, 120) and the right's mirrored.
    case 116: // ready: down on one knee at the edge
    case 117:
    case 114: // a stroke: reaching forward into the water and sweeping back
    case 115:
    case 118: // after a stroke: back up to the ready pose
    case 119:
    case 120: // leaving: up from the knee
    case 121:
    {
        const bool left = slot % 2 == 0;
        const float side = left ? 1.0f : -1.0f;
        SPose kneel = crouch(0.8f);
        kneel.Bend = 0.5f;
        kneel.Twist = 0.4f * side;
        kneel.Drop = {{1.0f, 1.0f}};
        kneel.Swing = {{0.9f, 0.9f}};
        kneel.Elbow = {{0.6f, 0.6f}};
        SPose reach = kneel;
        reach.Bend = 0.9f;
        reach.Roll = 0.15f * side;
        reach.Swing = {{1.6f, 1.6f}};
        reach.Elbow = {{0.1f, 0.1f}};
        SPose sweep = kneel;
        sweep.Bend = 0.7f;
        sweep.Swing = {{-0.3f, -0.3f}};
        sweep.Elbow = {{0.8f, 0.8f}};
        sweep.Twist = 0.7f * side;
        if (slot == 116 || slot == 117)
            return mix(stance(), kneel, smooth(p, 0.0f, 0.8f));
        if (slot == 114 || slot == 115)
            return mix(mix(kneel, reach, smooth(p, 0.0f, 0.35f)), sweep, smooth(p, 0.35f, 0.9f));
        if (slot == 118 || slot == 119)
            return mix(sweep, kneel, smooth(p, 0.0f, 0.9f));
        SPose s = mix(kneel, stance(), smooth(p, 0.1f, 0.9f));
        s.Look = 0.3f * side * bell(p);
        return s;
    }
    case 168: // the chain thrown: whirled round overhead with the right hand, then let go forward
    {
        SPose s = stance();
        const float whirl = 1.0f - smooth(p, 0.55f, 0.7f);
        s.Drop = {{1.2f, 0.55f + 0.25f * std::sin(2.0f * a) * whirl}};
        s.Swing = {{0.2f, 0.6f + 0.9f * std::cos(2.0f * a) * whirl + 0.8f * (1.0f - whirl)}};
        s.Elbow = {{0.5f, 0.3f}};
        s.Twist = -0.3f * whirl + 0.4f * (1.0f - whirl);
        s.Bend = 0.3f * (1.0f - whirl);
        s.Thigh = {{0.3f * (1.0f - whirl), -0.2f * (1.0f - whirl)}};
        s.Knee = {{0.3f, 0.1f}};
        s.Nod = -0.2f;
        ground(s);
        return s;
    }
    case 169: // the chain pulled home: hand over hand, leaning back
    {
        SPose s = stance();
        s.Tip = 0.15f * bell(p);
        s.Swing = {{0.9f + 0.5f * std::sin(2.0f * a), 0.9f - 0.5f * std::sin(2.0f * a)}};
        s.Elbow = {{0.8f - 0.4f * std::sin(2.0f * a), 0.8f + 0.4f * std::sin(2.0f * a)}};
        s.Drop = {{1.0f, 1.0f}};
        s.Thigh = {{0.4f, -0.1f}};
        s.Knee = {{0.5f + 0.2f * bell(p), 0.2f}};
        ground(s);
        return s;
    }
    case 180: // the catch: both arms up and forward to grab, then drawn in to the right hand
    {
        SPose grab = stance();
        grab.Drop = {{0.4f, 0.4f}};
        grab.Swing = {{1.5f, 1.5f}};
        grab.Elbow = {{0.1f, 0.1f}};
        grab.Bend = 0.3f;
        grab.Nod = -0.4f;
        SPose held = stance();
        held.Drop = {{1.0f, 0.6f}};
        held.Swing = {{0.4f, 1.2f}};
        held.Elbow = {{0.4f, 1.2f}};
        held.Twist = -0.3f;
        held.Tip = 0.1f;
        SPose s = mix(mix(stance(), grab, smooth(p, 0.0f, 0.3f)), held, smooth(p, 0.45f, 0.9f));
        s.Thigh = {{0.2f * bell(p), 0.3f * bell(p)}};
        s.Knee = {{0.4f * bell(p), 0.5f * bell(p)}};
        return s;
    }
    // bound, whirled, celebrating, debug mode
    case 88: // caught: jerked forward by the chain, the arms pulled in against the body
    case 89: // bound: twisting and tugging against the chain, the arms pinned
    {
        SPose pinned = stance();
        pinned.Drop = {{1.5f, 1.5f}};
        pinned.Swing = {{0.15f, 0.15f}};
        pinned.Elbow = {{0.9f, 0.9f}};
        pinned.Bend = 0.25f;
        pinned.Thigh = {{0.3f, -0.1f}};
        pinned.Knee = {{0.45f, 0.2f}};
        if (slot == 88)
        {
            SPose s = mix(stance(), pinned, smooth(p, 0.0f, 0.3f));
            s.Bend += 0.35f * bell((p - 0.1f) / 0.3f);
            s.Nod = 0.3f * bell((p - 0.1f) / 0.3f);
            ground(s);
            s.Ahead = 60.0f * smooth(p, 0.0f, 0.3f);
            return s;
        }
        SPose s = pinned;
        s.Twist = 0.45f * std::sin(a);
        s.Roll = 0.06f * std::sin(2.0f * a);
        s.Look = -0.3f * std::sin(a);
        s.Elbow = {{0.9f + 0.25f * std::sin(2.0f * a), 0.9f - 0.25f * std::sin(2.0f * a)}};
        s.Knee = {{0.45f + 0.15f * std::sin(a), 0.2f - 0.1f * std::sin(a)}};
        ground(s);
        return s;
    }
    case 90: // let go: the arms thrown wide as the chain drops, a stagger back to the stance
    {
        SPose wide = stance();
        wide.Drop = {{0.4f, 0.4f}};
        wide.Swing = {{-0.45f, -0.45f}};
        wide.Elbow = {{0.1f, 0.1f}};
        wide.Bend = -0.3f;
        wide.Nod = -0.3f;
        wide.Thigh = {{-0.2f, 0.3f}};
        wide.Knee = {{0.2f, 0.5f}};
        SPose s = mix(mix(stance(), wide, smooth(p, 0.0f, 0.3f)), stance(), smooth(p, 0.55f, 1.0f));
        ground(s);
        s.Ahead = -80.0f * smooth(p, 0.0f, 0.5f);
        return s;
    }
    case 29: // the celebration: a crouch, a leap with a fist punched up, a landing and a wave
    {
        SPose fist = stance();
        fist.Drop[1] = -1.3f;
        fist.Swing[1] = 1.3f;
        fist.Elbow[1] = 0.1f;
        fist.Drop[0] = 1.0f;
        fist.Elbow[0] = 1.6f;
        fist.Bend = -0.25f;
        fist.Nod = -0.3f;
        SPose s = mix(stance(), crouch(0.6f), smooth(p, 0.0f, 0.2f) * (1.0f - smooth(p, 0.2f, 0.3f)));
        s = mix(s, fist, smooth(p, 0.2f, 0.3f) * (1.0f - smooth(p, 0.8f, 1.0f)));
        ground(s);
        const float leap = bell((p - 0.25f) / 0.35f);
        s.Lift += 260.0f * leap;
        s.Thigh = {{s.Thigh[0] + 0.7f * leap, s.Thigh[1] + 0.4f * leap}};
        s.Knee = {{s.Knee[0] + 1.1f * leap, s.Knee[1] + 0.8f * leap}};
        s.Wrist[1] = 0.4f * std::sin(6.0f * a) * smooth(p, 0.6f, 0.7f);
        return s;
    }
    case 93: // free flight: lying on the air, arms spread, legs trailing, a slow bob
    {
        SPose s = stance();
        s.Tip = -1.2f;
        s.Lift = -300.0f + 40.0f * std::sin(a);
        s.Nod = -0.9f;
        s.Drop = {{0.6f + 0.1f * std::sin(a), 0.6f + 0.1f * std::sin(a)}};
        s.Swing = {{0.5f, 0.5f}};
        s.Elbow = {{0.15f, 0.15f}};
        s.Thigh = {{-0.1f + 0.15f * std::sin(a), -0.1f - 0.15f * std::sin(a)}};
        s.Knee = {{0.3f, 0.3f}};
        s.Ankle = {{0.6f, 0.6f}};
        return s;
    }
    default: // a cheer: arms thrown up and down again, knees bouncing
    {
        SPose s = stance();
        const float up = bell(p);
        s.Drop = {{1.25f - 1.6f * up, 1.25f - 1.6f * up}};
        s.Swing = {{0.45f * up, 0.45f * up}};
        s.Elbow = {{0.3f + 0.4f * up, 0.3f + 0.4f * up}};
        s.Knee = {{0.16f + 0.3f * bell(2.0f * p) + 0.3f * bell(2.0f * p - 1.0f), 0.16f + 0.3f * up}};
        s.Nod = -0.25f * up;
        ground(s);
        return s;
    }
    }
}

} // namespace

std::array<float, 4> CDemoHeroPoses::turn(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {{x * s, y * s, z * s, std::cos(angle / 2.0f)}};
}

std::array<float, 4> CDemoHeroPoses::then(const std::array<float, 4>& first, const std::array<float, 4>& second)
{
    // The engine turns vectors by the conjugate of the usual rotation, so the first turn stands on the left.
    const std::array<float, 4>& p = first;
    const std::array<float, 4>& q = second;
    return {
        {p[3] * q[0] + p[0] * q[3] + p[1] * q[2] - p[2] * q[1], p[3] * q[1] - p[0] * q[2] + p[1] * q[3] + p[2] * q[0],
         p[3] * q[2] + p[0] * q[1] - p[1] * q[0] + p[2] * q[3], p[3] * q[3] - p[0] * q[0] - p[1] * q[1] - p[2] * q[2]}};
}

std::vector<std::array<float, 4>> CDemoHeroPoses::jointTurns(const SPose& s)
{
    // In the engine's turns a positive angle about z takes +x down, about x takes -y forward (+z) and +z up, and
    // about y takes +x forward.
    std::vector<std::array<float, 4>> turns;
    turns.push_back(then(then(turn(0, 0, 1, s.Roll), turn(1, 0, 0, s.Tip)), turn(0, 1, 0, s.Turn)));  // Bip01
    turns.push_back(then(turn(1, 0, 0, -s.Bend), turn(0, 1, 0, s.Twist)));                            // spine
    turns.push_back(then(then(turn(0, 0, 1, s.Tilt), turn(1, 0, 0, -s.Nod)), turn(0, 1, 0, s.Look))); // head
    for (int i = 0; i < 2; ++i)
    {
        const float side = i == 0 ? 1.0f : -1.0f; // the left arm lies along +x, the right along -x
        turns.push_back(then(turn(0, 0, 1, side * s.Drop[i]), turn(1, 0, 0, s.Swing[i])));
        turns.push_back(turn(0, 1, 0, side * s.Elbow[i]));
        turns.push_back(turn(0, 0, 1, side * s.Wrist[i]));
    }
    for (int i = 0; i < 2; ++i)
    {
        const float side = i == 0 ? 1.0f : -1.0f;
        turns.push_back(then(turn(0, 0, 1, -side * s.Splay[i]), turn(1, 0, 0, s.Thigh[i])));
        turns.push_back(turn(1, 0, 0, -s.Knee[i]));
        // The foot kept level with the ground, then turned by the ankle.
        turns.push_back(turn(1, 0, 0, s.Knee[i] - s.Thigh[i] + s.Ankle[i]));
    }
    return turns;
}

bool CDemoHeroPoses::loops(int slot)
{
    switch (slot)
    {
    case 0:
    case 1:
    case 2:
    case 16:
    case 46:
    case 141:
    case 200:
    case 83:
    case 84:
    case 68:
    case 74:
    // climbing, ropes and swings
    case 64:
    case 65:
    case 66:
    case 79:
    case 80:
    case 70:
    case 72:
    case 130:
    case 132:
    case 134:
    // balance beams, ledges and the spin
    case 56:
    case 57:
    case 147:
    case 148:
    case 149:
    case 151:
    case 152:
    case 153:
    // pushing and holding
    case 144:
    case 145:
    case 146:
    case 27:
    // the flying stage and the hip attack
    case 104:
    case 142:
    // slide, roar, thrash and the catch
    case 9:
    case 91:
    // bound, whirled, celebrating, debug mode
    case 89:
    case 93:
        return true;
    default:
        return false;
    }
}

CDemoHeroPoses::SPose CDemoHeroPoses::poseOf(int slot, float t, float length)
{
    SPose s = clipPose(slot, t, length);
    // The run keeps its legs on their exact swing and moves every joint by itself.
    if (slot == 1)
        return s;
    // Never quite still: a breath and a sway through every joint once over the clip, so that no part of the body
    // freezes while another moves (and a looping clip still ends as it starts).
    const float a = kTwoPi * (length > 0.0f ? t / length : 0.0f);
    s.Lift += 15.0f * std::cos(a);
    s.Turn += 0.05f * std::cos(a);
    s.Bend += 0.05f * std::cos(a);
    s.Nod += 0.06f * std::cos(a + 1.0f);
    for (int i = 0; i < 2; ++i)
    {
        const float b = std::cos(a + (i == 0 ? 0.0f : kPi)), c = std::cos(2.0f * a + (i == 0 ? 0.0f : kPi));
        s.Swing[i] += 0.06f * b;
        s.Elbow[i] += 0.08f * b;
        s.Wrist[i] += 0.12f + 0.1f * b;
        s.Thigh[i] += 0.05f * c;
        s.Knee[i] += 0.12f * c;
    }
    return s;
}

void CDemoHeroPoses::addClip(CBdaeAnimationWriter& animation, int slot, int32_t start, int32_t length,
                             const std::string& name, const std::array<float, 3>& scale)
{
    addClips(animation, {{slot, start, length, name}}, scale);
}

void CDemoHeroPoses::addClips(CBdaeAnimationWriter& animation, const std::vector<STimedClip>& clips,
                              const std::array<float, 3>& scale)
{
    addPoseClips(animation, clips, &poseOf, scale);
}

CDemoHeroPoses::SPose CDemoHeroPoses::atEase()
{
    return stance();
}

void CDemoHeroPoses::onGround(SPose& pose)
{
    ground(pose);
}

void CDemoHeroPoses::addPoseClips(CBdaeAnimationWriter& animation, const std::vector<STimedClip>& clips,
                                   PoseFunction pose, const std::array<float, 3>& scale)
{
    // One channel a joint over every clip: a node takes its value from the last channel naming it, so channels
    // of their own would leave all clips but the last without motion.
    const std::vector<CDemoActors::SHeroJoint>& joints = CDemoActors::heroJoints();
    std::vector<int32_t> times;
    std::vector<std::vector<std::array<float, 4>>> turns(joints.size());
    std::vector<std::array<float, 3>> places;
    for (const STimedClip& clip : clips)
    {
        for (int32_t t = 0;; t = std::min(clip.Length, t + kKeyStep))
        {
            const SPose posed = pose(clip.Slot, static_cast<float>(t), static_cast<float>(clip.Length));
            const std::vector<std::array<float, 4>> now = jointTurns(posed);
            // Clips that meet share a time: the later clip's first key stands a millisecond after it.
            const int32_t at = !times.empty() && clip.Start + t <= times.back() ? times.back() + 1 : clip.Start + t;
            times.push_back(at);
            for (size_t j = 0; j < joints.size(); ++j)
                turns[j].push_back(now[j]);
            places.push_back({{joints[0].At[0] * scale[0], (joints[0].At[1] + posed.Lift) * scale[1],
                               (joints[0].At[2] + posed.Ahead) * scale[2]}});
            if (t == clip.Length)
                break;
        }
        animation.Clips.push_back({clip.Name, clip.Start, clip.Start + clip.Length});
    }
    for (size_t j = 0; j < joints.size(); ++j)
        animation.Animations.push_back(
            {{CBdaeAnimationWriter::rotationChannel(joints[j].Name, times, turns[j])}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(joints[0].Name, 1, times, places)}, {}, {}});
}

} // namespace content
