// The hero's bank clips: each slot's motion of the whole skeleton over its place on the time line.
#include "tools/content/CDemoHeroBank.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoHeroPoses.h"

#include <cstdio>

namespace content
{

const std::vector<int>& CDemoHeroBank::slots()
{
    // The resident set without 0 and 1, and every other slot the ground, jump, punch and damage states play.
    static const std::vector<int> list = {2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16, 18,  19, 20,
                                          21, 23, 24, 25, 32, 33, 35, 36, 37, 40, 42, 44, 46, 141, 176,
                                          // carrying and throwing weapons
                                          67, 68, 69, 74, 82, 83, 84, 85,
                                          // climbing, ropes and swings
                                          64, 65, 66, 79, 80, 87, 70, 71, 72, 75, 76, 77, 78, 130, 131, 132, 133, 134,
                                          135, 136, 138, 139, 140,
                                          // balance beams, ledges and the spin
                                          34, 54, 55, 56, 57, 62, 63, 147, 148, 149, 150, 151, 152, 153, 154, 155,
                                          156, 157, 158, 160,
                                          // pushing and holding
                                          143, 144, 145, 146, 161, 162, 163, 164, 165, 26, 27, 28, 30, 73, 81, 185,
                                          196, 197,
                                          // the flying stage and the hip attack
                                          17, 47, 104, 112, 113, 142, 181,
                                          // slide, roar, thrash and the catch
                                          91, 114, 115, 116, 117, 118, 119, 120, 121, 168, 169, 180,
                                          // bound, whirled, celebrating, debug mode
                                          88, 89, 90, 29, 93,
    };
    return list;
}

std::pair<int32_t, int32_t> CDemoHeroBank::clipOf(int slot)
{
    switch (slot)
    {
    case 2:
        return {0, 600}; // dash
    case 3:
        return {0, 500}; // stop
    // The punches over frames 188-190, 224-227 and 244-271 of the attack table (30 frames a second).
    case 4:
        return {6200, 600};
    case 5:
        return {7400, 700};
    case 6:
        return {8100, 1000};
    case 8:
        return {0, 800}; // death
    case 10:
        return {0, 300}; // hurt, faint start
    case 11:
    case 23:
        return {0, 1500}; // idle variations
    case 12:
        return {0, 2000}; // jump, fall
    case 46:
        return {0, 800}; // walk
    case 141:
        return {0, 600}; // dizzy
    case 16:
        return {0, 600}; // a roll after a dash jump
    case 82:
    case 67:
        return {0, 1000}; // picking a weapon up
    case 83:
    case 68:
        return {0, 1200}; // holding it
    case 84:
    case 74:
        return {0, 800}; // running with it
    case 85:
    case 69:
        return {0, 700}; // the throw or swing: released at 200 ms
    // climbing, ropes and swings
    case 64:
        return {0, 1500}; // clinging
    case 65:
    case 66:
    case 79:
    case 80:
        return {0, 800}; // a climbing cycle
    case 87:
        return {0, 400}; // grabbing the wall
    case 70:
    case 72:
    case 130:
    case 132:
    case 134:
        return {0, 1000}; // hanging, climbing along, held up, sliding
    case 131:
    case 133:
        return {0, 500}; // pulling up and letting down
    // balance beams, ledges and the spin
    // The spin over frames 308-328 of the attack table, the finishing blow over 3003-3014.
    case 25:
        return {10200, 1200};
    case 34:
        return {100000, 700};
    case 35:
        return {0, 700}; // running out of the spin
    case 56:
    case 147:
    case 151:
        return {0, 1600}; // standing on a beam or a ledge, hanging
    case 57:
        return {0, 1000}; // the beam walk's two steps
    case 62:
    case 63:
        return {0, 900}; // falling off the beam
    case 148:
    case 149:
    case 152:
    case 153:
        return {0, 600}; // a side-step along the ledge
    case 150:
    case 154:
        return {0, 700}; // down to hang, back up
    case 157:
        return {0, 300}; // the hop's spring
    case 158:
        return {0, 500}; // the hop in the air
    case 54:
    case 55:
    case 155:
    case 156:
    case 160:
        return {0, 400}; // landings and hits
    // pushing and holding
    case 161:
        return {0, 600}; // taking the statue
    case 162:
    case 163:
    case 164:
    case 165:
        return {0, 800}; // a push step: forward, back, right, left
    case 143:
        return {0, 500}; // taking the mirror
    case 144:
        return {0, 1000}; // holding it
    case 145:
    case 146:
        return {0, 800}; // turning it one way or the other
    case 26:
        return {0, 600}; // lifting the chest
    case 27:
        return {0, 1000}; // holding it up
    case 30:
        return {0, 600}; // one shake
    case 28:
        return {0, 900}; // opening it
    case 81:
        return {0, 500}; // taking the wrench
    case 73:
        return {0, 1000}; // turning it
    case 196:
        return {0, 1200}; // taking up the besom (in hand at 900 ms)
    case 197:
        return {0, 800}; // mounting it
    case 185:
        return {0, 600}; // a flourish with it
    // the flying stage and the hip attack
    case 17:
        return {0, 300}; // the ground pound's wind-up
    case 47:
        return {10200, 800}; // the aerial spin, over frames 308-328 of the attack table
    case 104:
    case 142:
        return {0, 1000}; // riding the broom, the take-off spin
    case 112:
    case 113:
        return {0, 600}; // hurt and death on the broom
    case 181:
        return {0, 600}; // the apple throw: released at 300 ms
    // slide, roar, thrash and the catch
    case 9:
    case 91:
        return {0, 800}; // a slide's sway
    case 20:
        return {0, 1500}; // the roar: cut short after 600 ms at the earliest
    case 114:
    case 115:
        return {0, 600}; // a paddle stroke
    case 168:
        return {0, 900}; // the chain whirled and let go
    case 169:
        return {0, 1000}; // the chain pulled home
    case 180:
        return {0, 1000}; // the catch: drawn in over the first 500 ms
    // bound, whirled, celebrating, debug mode
    case 88:
        return {0, 600}; // caught by the chain
    case 89:
        return {0, 800}; // struggling in it
    case 90:
        return {0, 700}; // shaking it off
    case 29:
        return {0, 1800}; // the celebration
    case 93:
        return {0, 1000}; // free flight
    default:
        return {0, 500};
    }
}

std::vector<uint8_t> CDemoHeroBank::buildSlot(int slot)
{
    const auto clip = clipOf(slot);
    CBdaeAnimationWriter animation;
    char name[32];
    std::snprintf(name, sizeof name, "slot%d", slot);
    CDemoHeroPoses::addClip(animation, slot, clip.first, clip.second, name);
    CBdaeWriter writer;
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHeroBank::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int slot : slots())
    {
        char name[64];
        std::snprintf(name, sizeof name, "Actors/Garvo/garvo_anim_%d.bdae", slot);
        files.push_back({name, buildSlot(slot)});
    }
    return files;
}

} // namespace content
