// The actor factories of CActorBase: which class a level type id or a spawn id makes, and how many properties a
// spawned actor carries. The tables are data and name each class; the makers list turns a name into a new actor.
// Every name the rows hold has a maker; a row naming one without (a mistyped name) makes a bare CActorBase (placed)
// or nothing (spawned), with a log line.
#include "game/actors/CActorBase.h"

#include "game/actors/CActor_AITest.h"
#include "game/bosses/CActor_BlackBall.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_BlackHole.h"
#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/bosses/CActor_WeaponPlume.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/bosses/CBoss_WitchFly.h"
#include "game/bosses/CEnemy_WitchStandMagic.h"
#include "game/bosses/projectiles/CActor_GooseFire.h"
#include "game/bosses/projectiles/CActor_WeaponLineFireStone.h"
#include "game/bosses/projectiles/CActor_WeaponWindmil.h"
#include "game/bosses/projectiles/CActor_WitchLight.h"
#include "game/bosses/projectiles/CActor_FireStoneEmitter.h"
#include "game/bosses/projectiles/CActor_WeaponFireBrand.h"
#include "game/bosses/projectiles/IActor_WeaponApple.h"
#include "game/bosses/projectiles/IActor_WeaponFireBall.h"
#include "game/bosses/projectiles/IActor_WeaponFireStone.h"
#include "game/bosses/projectiles/CActor_DropWeapon.h"
#include "game/bosses/projectiles/CActor_Expore.h"
#include "game/bosses/projectiles/CActor_FireBottle.h"
#include "game/bosses/projectiles/CActor_FireBottleEmitter.h"
#include "game/bosses/projectiles/CActor_Stone.h"
#include "game/bosses/CActor_Weapon.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_EleNet.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/projectiles/CActor_WeaponBossWitch.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/bosses/projectiles/CActor_WeaponMother.h"
#include "game/enemies/CActor_EvilFish.h"
#include "game/enemies/CActor_TarvikStone.h"
#include "game/enemies/CEnemy_Bats.h"
#include "game/enemies/CActor_Instance.h"
#include "game/enemies/CActor_MiniActor.h"
#include "game/enemies/CEnemy_Cabinet.h"
#include "game/enemies/CEnemy_CabinetScissor.h"
#include "game/enemies/CEnemy_Cleaner.h"
#include "game/enemies/CEnemy_Cook.h"
#include "game/enemies/CEnemy_SkeletonDefender.h"
#include "game/enemies/CEnemy_SkeletonMage.h"
#include "game/enemies/CEnemy_SkeletonRogue.h"
#include "game/enemies/CEnemy_SkeletonSworder.h"
#include "game/enemies/CEnemy_Emitter.h"
#include "game/enemies/CEnemy_FixedPorter.h"
#include "game/enemies/CEnemy_Lizard.h"
#include "game/enemies/CEnemy_Hedegepig.h"
#include "game/enemies/CEnemy_Pig.h"
#include "game/enemies/CEnemy_Pumpkin.h"
#include "game/enemies/CEnemy_Rat.h"
#include "game/enemies/CEnemy_SkullChain.h"
#include "game/enemies/CEnemy_SoldierStatuary.h"
#include "game/enemies/CEnemy_Spider.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/enemies/CEnemy_VillagerFarmer.h"
#include "game/enemies/CEnemy_VillagerNormal.h"
#include "game/enemies/CEnemy_VillagerRange.h"
#include "game/enemies/CEnemy_VillagerStrong.h"
#include "game/enemies/CEnemy_Wheel.h"
#include "game/enemies/CEnemy_Witch.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/enemies/CEnemy_WitchAttack.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/enemies/CEnemy_Wolf.h"
#include "game/enemies/CEnemy_WitchStand.h"
#include "game/enemies/CEnemy_Wood2.h"
#include "game/enemies/CRat_Emitter.h"
#include "game/hero/CActor_Hero.h"
#include "game/hero/CActor_HeroCart.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_AcceleAid.h"
#include "game/props/CActor_Barrel.h"
#include "game/props/CActor_Board.h"
#include "game/props/CActor_Bird.h"
#include "game/props/CActor_BlockTrunk.h"
#include "game/props/CActor_Boat.h"
#include "game/props/CActor_Catkins.h"
#include "game/props/CActor_DropStone.h"
#include "game/props/CActor_DropStoneEmitter.h"
#include "game/props/CActor_Effect.h"
#include "game/props/CActor_Smoke2.h"
#include "game/props/CActor_Trolley.h"
#include "game/props/CActor_Lotus.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_CompandFlat.h"
#include "game/props/CActor_Bubble.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_ClimbWall.h"
#include "game/props/CActor_Gift.h"
#include "game/props/CActor_BridgePiece.h"
#include "game/props/CActor_Cart.h"
#include "game/props/CActor_CastleDoor.h"
#include "game/props/CActor_CandleHolder.h"
#include "game/props/CActor_Deck.h"
#include "game/props/CActor_DestroyAbleSlate.h"
#include "game/props/CActor_Emitter.h"
#include "game/props/CActor_Carriage.h"
#include "game/props/CActor_CarriageWheel.h"
#include "game/props/CActor_CrashCarriage.h"
#include "game/props/CActor_FireBarrel.h"
#include "game/props/CActor_FireHole.h"
#include "game/props/CActor_Heart.h"
#include "game/props/CActor_LaserAid.h"
#include "game/props/CActor_PrisonDoor.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_SildeDoor.h"
#include "game/props/CActor_Platform.h"
#include "game/props/CActor_PlatformUpDown.h"
#include "game/props/CActor_Platform2.h"
#include "game/props/CActor_PlatformFloat.h"
#include "game/props/CActor_PlatformFloatEmitter.h"
#include "game/props/CActor_PlatformRaft.h"
#include "game/props/CActor_RiseAndFallPlat_Group.h"
#include "game/props/CActor_RollObject.h"
#include "game/props/CActor_Jumper.h"
#include "game/props/CActor_Chandelier.h"
#include "game/props/CActor_Corla.h"
#include "game/bosses/CBoss_Corla.h"
#include "game/bosses/CBoss_CorlaFlash.h"
#include "game/props/CActor_TrollCage.h"
#include "game/props/CActor_Trolls.h"
#include "game/props/CActor_Oil.h"
#include "game/props/CActor_QTEReactor.h"
#include "game/props/CActor_StautePush.h"
#include "game/props/CActor_Staute.h"
#include "game/props/CActor_Rope.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/CActor_RollBarrelEmitter.h"
#include "game/props/CActor_Spike.h"
#include "game/props/CActor_ChainBall.h"
#include "game/props/CActor_FireDragon.h"
#include "game/props/CActor_RotateShield.h"
#include "game/props/CActor_Spear.h"
#include "game/props/CActor_Spear_Short.h"
#include "game/props/CActor_SwitchDoor.h"
#include "game/props/CActor_SwitchTread.h"
#include "game/props/CActor_SwingFlag.h"
#include "game/props/CActor_SwingPoint.h"
#include "game/props/CActor_Vase.h"
#include "game/props/CActor_Wood.h"

#include "engine/os/Printer.h"

#include <cstdio>
#include <cstring>

// Turns numeric ids into new actors in two steps: a table gives the class name for an id, then the
// makers list gives the function that constructs that name. Placed and spawned actors have
// separate tables, since the same id can mean different classes in each. An installed override
// factory is asked first, and its null answer falls through to the tables. CreateActor also ties
// the actor to its level record and initialises it, while CreateTempActor returns it without
// either step. Property counts are a third table, read independently of the other two.
CActorBase::Factory CActorBase::s_pPlacedFactory = nullptr;
// Asked by CreateTempActor alone; GetActorPropertyCount does not consult it, so an id known only
// to this override still reports 0 properties.
CActorBase::Factory CActorBase::s_pTempFactory = nullptr;

namespace
{
// The longest row, the placed CActorBase one, holds 13 ids, which leaves one slot for the
// terminating zero. A row may fill all 14 slots because RowHas also stops at this bound; a longer
// row does not compile until the constant is raised.
constexpr int MAX_ROW_IDS = 14;

// One class with the ids that make it. Rows are aggregates, so slots left out of the braces are
// zero-initialised and the terminator need not be written.
struct SClassRow
{
    // Must match a name in MAKERS letter for letter. The compiler cannot check the link between
    // the two, so a typing mistake only shows at run time, when the id is first created.
    const char* cls;
    // Zero ends the list, so it can never serve as an id here, and an id written after a zero
    // would not be found.
    int ids[MAX_ROW_IDS]; //!< 0-terminated
};

// Level type ids 1 to 266 by class; ids in that range not listed make a decoration.
const SClassRow PLACED_CLASSES[] = {
    {"CActor_Hero", {1, 157, 193}},
    {"CActor_Cart", {7, 58, 59}},
    {"CActor_Wood", {8}},
    {"CActor_Bonus", {10}},
    {"CActor_Lotus", {19}},
    {"CActorBase", {21, 22, 25, 41, 48, 51, 62, 99, 126, 202, 208, 213, 225}},
    {"CEnemy_VillagerNormal", {26}},
    {"CActor_RollObject", {27, 33, 34}},
    {"CActor_Barrel", {28, 43, 47, 68}},
    {"CEnemy_VillagerRange", {29, 209}},
    {"CEnemy_VillagerStrong", {30}},
    {"CActor_Heart", {31, 44, 172, 173, 196}},
    {"CActor_Gift", {32}},
    {"CActor_Chest", {35}},
    {"CActor_BridgePiece", {36}},
    {"CActor_Platform", {37}},
    {"CEnemy_StrongBoss", {38}},
    {"CActor_BlockTrunk", {39}},
    {"CActor_Emitter", {46}},
    {"CActor_Bird", {49, 89}},
    {"CEnemy_VillagerFarmer", {52}},
    {"CEnemy_Emitter", {53}},
    {"CActor_Jumper", {54, 55, 56, 57, 142, 143, 154, 237, 240}},
    {"CRat_Emitter", {61}},
    {"CEnemy_SkullChain", {63, 102}},
    {"CEnemy_Pumpkin", {64}},
    {"CEnemy_Wheel", {65}},
    {"CEnemy_Witch", {66}},
    {"CActor_CastleDoor", {67}},
    {"CActor_Carriage", {85}},
    {"CActor_FireBottleEmitter", {86}},
    {"CActor_RollBarrel", {87}},
    {"CActor_RollBarrelEmitter", {88}},
    {"CActor_Boat", {90}},
    {"CActor_Smoke2", {94}},
    {"CActor_Weapon", {96, 133, 200, 241, 250}},
    {"CEnemy_Wood", {97}},
    {"CEnemy_Wood2", {98}},
    {"CActor_ChainBall", {100, 197}},
    {"CEnemy_Cabinet", {101}},
    {"CEnemy_WitchBesom", {103}},
    {"CEnemy_WitchChain", {104}},
    {"CActor_SwingPoint", {105, 112, 152, 228}},
    {"CActor_ClimbWall", {106}},
    {"CEnemy_WitchAttack", {107}},
    {"CActor_PrisonDoor", {113}},
    {"CActor_PrisonSwitch", {114}},
    {"CActor_Platform2", {115, 123}},
    {"CActor_HeroMule", {116}},
    {"CActor_RotateShield", {117}},
    {"CActor_RiseAndFallPlat_Group", {118}},
    {"CEnemy_SoldierStatuary", {119}},
    {"CEnemy_Cook", {120}},
    {"CActor_Oil", {121}},
    {"CEnemy_Cleaner", {122}},
    {"CActor_FireBarrel", {124}},
    {"CActor_CrashCarriage", {125}},
    {"CActor_Staute", {127}},
    {"CActor_Vase", {128, 129}},
    {"CEnemy_FixedPorter", {134}},
    {"CActor_LaserAid", {135, 136, 137}},
    {"CActor_FireHole", {138}},
    {"CActor_PlatformFloat", {139, 140}},
    {"CActor_PlatformFloatEmitter", {141}},
    {"CActor_PlatformRaft", {151}},
    {"CActor_CompandFlat", {153}},
    {"CEnemy_SkeletonDefender", {158}},
    {"CEnemy_SkeletonRogue", {159}},
    {"CEnemy_SkeletonSworder", {160, 219}},
    {"CEnemy_SkeletonMage", {161, 220}},
    {"CActor_Rope", {162}},
    {"CActor_DestroyAbleSlate", {163}},
    {"CActor_Spike", {164}},
    {"CActor_CandleHolder", {166}},
    {"CActor_SwingFlag", {167}},
    {"CActor_Chandelier", {168}},
    {"CEnemy_WitchStand", {169}},
    {"CActor_GooseFire", {170}},
    {"CActor_PlatformUpDown", {171}},
    {"CActor_HeroCart", {174}},
    {"CActor_SwitchTread", {175}},
    {"CActor_StautePush", {176}},
    {"CEnemy_Bats", {177}},
    {"CActor_Spear", {178, 179, 180, 181}},
    {"CBoss_WitchFly", {182}},
    {"CActor_Trolley", {183}},
    {"CActor_Board", {184}},
    {"CActor_SwitchDoor", {185, 188}},
    {"CActor_Trolls", {186}},
    {"CEnemy_Spider", {187}},
    {"CEnemy_Hedegepig", {189}},
    {"CActor_FireStoneEmitter", {190}},
    {"CActor_Bubble", {191}},
    {"CActor_Spear_Short", {192}},
    {"CActor_Corla", {194}},
    {"CBoss_Dragon", {198}},
    {"CActor_EvilFish", {199}},
    {"CActor_DropStoneEmitter", {201}},
    {"CEnemy_Lizard", {204}},
    {"CActor_Boss_TarvikPobo", {205}},
    {"CEnemy_Pig", {210}},
    {"CEnemy_Wolf", {211}},
    {"CBoss_Corla", {212}},
    {"CActor_Catkins", {218, 222, 224, 256}},
    {"CActor_TarvikStone", {221}},
    {"CActor_AcceleAid", {229}},
    {"CActor_QTEReactor", {232}},
    {"CActor_DragonPillar", {233}},
    {"CActor_Effect", {238}},
    {"CActor_MiniActor", {242}},
    {"CActor_SildeDoor", {245}},
    {"CActor_EleNet", {259}},
    {"CActor_FireDragon", {260}},
    {"CActor_TrollCage", {264}},
};

// Classes by spawn id. Ids shared with the placed table need not agree: 62, 202, 208 and 213 make
// a plain CActorBase when placed, but CEnemy_Rat, CActor_DropStone, CActor_WeaponEgg and
// CActor_WeaponChain when spawned. Ids 9979 to 10005 lie above the placed range of 1 to 266 and so
// exist for spawning only. There is no default class: an id missing from these rows yields no
// actor.
const SClassRow TEMP_CLASSES[] = {
    {"CActor_Bonus", {10}},
    {"CEnemy_VillagerNormal", {26}},
    {"CActor_RollObject", {27, 33, 34}},
    {"CEnemy_VillagerRange", {29}},
    {"CEnemy_VillagerStrong", {30}},
    {"CActor_Heart", {31, 44}},
    {"CActor_Gift", {32}},
    {"CEnemy_VillagerFarmer", {52}},
    {"CEnemy_Rat", {62}},
    {"CEnemy_Pumpkin", {64}},
    {"CEnemy_Witch", {66}},
    {"CActor_Weapon", {96, 133, 200}},
    {"CEnemy_WitchBesom", {103}},
    {"CEnemy_WitchChain", {104}},
    {"CEnemy_WitchAttack", {107}},
    {"CActor_PlatformFloat", {139, 140}},
    {"CActor_DropStone", {202}},
    {"CActor_WeaponEgg", {208}},
    {"CActor_WeaponChain", {213}},
    {"CActor_WeaponBossWitch", {9979}},
    {"CActor_Instance", {9980}},
    {"CEnemy_CabinetScissor", {9981}},
    {"CBoss_CorlaFlash", {9982}},
    {"CActor_WeaponWindmil", {9983}},
    {"CActor_WeaponFireBrand", {9984}},
    {"CActor_WeaponLineFireStone", {9985}},
    {"IActor_WeaponFireStone", {9986}},
    {"CEnemy_SpiderSilk", {9987}},
    {"CActor_WeaponMother", {9988}},
    {"CActor_WeaponGuitarSound", {9989}},
    {"IActor_WeaponApple", {9990}},
    {"IActor_WeaponFireBall", {9991}},
    {"CActor_CarriageWheel", {9992}},
    {"CActor_AITest", {9993}},
    {"CActor_RollBarrel", {9994}},
    {"CActor_WitchLight", {9995}},
    {"CActor_FireBottle", {9996}},
    {"CActor_Expore", {9997}},
    {"CActor_DropWeapon", {9998}},
    {"CActor_Stone", {9999}},
    {"CActor_WeaponPlume", {10000}},
    {"CActor_FlashEle", {10001}},
    {"CActor_EleCircle", {10002}},
    {"CActor_BlackBall", {10003}},
    {"CActor_BlackHole", {10004}},
    {"CEnemy_WitchStandMagic", {10005}},
};

// Groups spawn ids by a shared property count, in the same zero-terminated form as the class rows,
// so that RowHas can search both.
struct SCountRow
{
    // The number of ints, not bytes, the same unit AllocateProperties takes.
    int count;
    int ids[MAX_ROW_IDS]; //!< 0-terminated
};

// Keyed by spawn id and not by class, so when an id moves to another class in TEMP_CLASSES its
// count here has to be checked as well. Ids 29 and 66 share the count 8 although they make
// different classes. An id left out has 0 properties, which suits spawned actors that carry none.
const SCountRow PROPERTY_COUNTS[] = {
    {3, {10, 53, 139, 140}},
    {9, {26, 30, 52, 107}},
    {4, {27, 33, 34}},
    {8, {29, 66}},
    {6, {62}},
    {12, {103}},
    {10, {104}},
};

//! One maker for each class the rows name; a new class adds its line here.
struct SMaker
{
    // The key Make compares, case included. It is separate text from the class in the lambda, so
    // both have to be changed together when a class is renamed.
    const char* cls;
    // A plain function pointer; the lambdas below convert to it only because they capture nothing.
    // Each call returns a newly allocated actor, which passes to the caller.
    CActorBase* (*make)();
};

// Serves both tables, so a class that can be placed and spawned, such as CActor_RollBarrel with
// level type 87 and spawn id 9994, needs one line only. CActor_Deck appears in no row, yet its
// line is needed: CreateActor falls back to that name for unlisted level types. The order of the
// lines affects only how long the search takes, as long as names stay unique.
const SMaker MAKERS[] = {
    {"CActorBase", []() -> CActorBase* { return new CActorBase(); }},
    {"CActor_AITest", []() -> CActorBase* { return new CActor_AITest(); }},
    {"CActor_Hero", []() -> CActorBase* { return new CActor_Hero(); }},
    {"CActor_HeroCart", []() -> CActorBase* { return new CActor_HeroCart(); }},
    {"CActor_HeroMule", []() -> CActorBase* { return new CActor_HeroMule(); }},
    {"CEnemy_VillagerNormal", []() -> CActorBase* { return new CEnemy_VillagerNormal(); }},
    {"CEnemy_VillagerRange", []() -> CActorBase* { return new CEnemy_VillagerRange(); }},
    {"CEnemy_VillagerStrong", []() -> CActorBase* { return new CEnemy_VillagerStrong(); }},
    {"CEnemy_VillagerFarmer", []() -> CActorBase* { return new CEnemy_VillagerFarmer(); }},
    {"CEnemy_WitchChain", []() -> CActorBase* { return new CEnemy_WitchChain(); }},
    {"CEnemy_StrongBoss", []() -> CActorBase* { return new CEnemy_StrongBoss(); }},
    {"CEnemy_Emitter", []() -> CActorBase* { return new CEnemy_Emitter(); }},
    {"CRat_Emitter", []() -> CActorBase* { return new CRat_Emitter(); }},
    {"CEnemy_Rat", []() -> CActorBase* { return new CEnemy_Rat(); }},
    {"CEnemy_SkullChain", []() -> CActorBase* { return new CEnemy_SkullChain(); }},
    {"CEnemy_Wood", []() -> CActorBase* { return new CEnemy_Wood(); }},
    {"CEnemy_Wood2", []() -> CActorBase* { return new CEnemy_Wood2(); }},
    {"CEnemy_Wheel", []() -> CActorBase* { return new CEnemy_Wheel(); }},
    {"CEnemy_Pumpkin", []() -> CActorBase* { return new CEnemy_Pumpkin(); }},
    {"CEnemy_Witch", []() -> CActorBase* { return new CEnemy_Witch(); }},
    {"CEnemy_WitchBesom", []() -> CActorBase* { return new CEnemy_WitchBesom(); }},
    {"CEnemy_Cook", []() -> CActorBase* { return new CEnemy_Cook(); }},
    {"CEnemy_Cleaner", []() -> CActorBase* { return new CEnemy_Cleaner(); }},
    {"CEnemy_FixedPorter", []() -> CActorBase* { return new CEnemy_FixedPorter(); }},
    {"CEnemy_SoldierStatuary", []() -> CActorBase* { return new CEnemy_SoldierStatuary(); }},
    {"CActor_TarvikStone", []() -> CActorBase* { return new CActor_TarvikStone(); }},
    {"CActor_EvilFish", []() -> CActorBase* { return new CActor_EvilFish(); }},
    {"CEnemy_Bats", []() -> CActorBase* { return new CEnemy_Bats(); }},
    {"CEnemy_Lizard", []() -> CActorBase* { return new CEnemy_Lizard(); }},
    {"CEnemy_Spider", []() -> CActorBase* { return new CEnemy_Spider(); }},
    {"CEnemy_SpiderSilk", []() -> CActorBase* { return new CEnemy_SpiderSilk(); }},
    {"CEnemy_Hedegepig", []() -> CActorBase* { return new CEnemy_Hedegepig(); }},
    {"CEnemy_Pig", []() -> CActorBase* { return new CEnemy_Pig(); }},
    {"CEnemy_Wolf", []() -> CActorBase* { return new CEnemy_Wolf(); }},
    {"CActor_MiniActor", []() -> CActorBase* { return new CActor_MiniActor(); }},
    {"CActor_Instance", []() -> CActorBase* { return new CActor_Instance(); }},
    {"CEnemy_WitchStand", []() -> CActorBase* { return new CEnemy_WitchStand(); }},
    {"CEnemy_WitchAttack", []() -> CActorBase* { return new CEnemy_WitchAttack(); }},
    {"CEnemy_SkeletonDefender", []() -> CActorBase* { return new CEnemy_SkeletonDefender(); }},
    {"CEnemy_SkeletonMage", []() -> CActorBase* { return new CEnemy_SkeletonMage(); }},
    {"CEnemy_SkeletonSworder", []() -> CActorBase* { return new CEnemy_SkeletonSworder(); }},
    {"CEnemy_SkeletonRogue", []() -> CActorBase* { return new CEnemy_SkeletonRogue(); }},
    {"CEnemy_Cabinet", []() -> CActorBase* { return new CEnemy_Cabinet(); }},
    {"CEnemy_CabinetScissor", []() -> CActorBase* { return new CEnemy_CabinetScissor(); }},
    {"CActor_Bonus", []() -> CActorBase* { return new CActor_Bonus(); }},
    {"CActor_Heart", []() -> CActorBase* { return new CActor_Heart(); }},
    {"CActor_Gift", []() -> CActorBase* { return new CActor_Gift(); }},
    {"CActor_Chest", []() -> CActorBase* { return new CActor_Chest(); }},
    {"CActor_Cart", []() -> CActorBase* { return new CActor_Cart(); }},
    {"CActor_Wood", []() -> CActorBase* { return new CActor_Wood(); }},
    {"CActor_Staute", []() -> CActorBase* { return new CActor_Staute(); }},
    {"CActor_Vase", []() -> CActorBase* { return new CActor_Vase(); }},
    {"CActor_DestroyAbleSlate", []() -> CActorBase* { return new CActor_DestroyAbleSlate(); }},
    {"CActor_BridgePiece", []() -> CActorBase* { return new CActor_BridgePiece(); }},
    {"CActor_StautePush", []() -> CActorBase* { return new CActor_StautePush(); }},
    {"CActor_Barrel", []() -> CActorBase* { return new CActor_Barrel(); }},
    {"CActor_AcceleAid", []() -> CActorBase* { return new CActor_AcceleAid(); }},
    {"CActor_FireBarrel", []() -> CActorBase* { return new CActor_FireBarrel(); }},
    {"CActor_Spike", []() -> CActorBase* { return new CActor_Spike(); }},
    {"CActor_ChainBall", []() -> CActorBase* { return new CActor_ChainBall(); }},
    {"CActor_Spear", []() -> CActorBase* { return new CActor_Spear(); }},
    {"CActor_Spear_Short", []() -> CActorBase* { return new CActor_Spear_Short(); }},
    {"CActor_RotateShield", []() -> CActorBase* { return new CActor_RotateShield(); }},
    {"CActor_FireDragon", []() -> CActorBase* { return new CActor_FireDragon(); }},
    {"CActor_RollBarrel", []() -> CActorBase* { return new CActor_RollBarrel(); }},
    {"CActor_RollBarrelEmitter", []() -> CActorBase* { return new CActor_RollBarrelEmitter(); }},
    {"CActor_Carriage", []() -> CActorBase* { return new CActor_Carriage(); }},
    {"CActor_CrashCarriage", []() -> CActorBase* { return new CActor_CrashCarriage(); }},
    {"CActor_CarriageWheel", []() -> CActorBase* { return new CActor_CarriageWheel(); }},
    {"CActor_Deck", []() -> CActorBase* { return new CActor_Deck(); }},
    {"CActor_CastleDoor", []() -> CActorBase* { return new CActor_CastleDoor(); }},
    {"CActor_PrisonDoor", []() -> CActorBase* { return new CActor_PrisonDoor(); }},
    {"CActor_SwitchDoor", []() -> CActorBase* { return new CActor_SwitchDoor(); }},
    {"CActor_SildeDoor", []() -> CActorBase* { return new CActor_SildeDoor(); }},
    {"CActor_PrisonSwitch", []() -> CActorBase* { return new CActor_PrisonSwitch(); }},
    {"CActor_SwitchTread", []() -> CActorBase* { return new CActor_SwitchTread(); }},
    {"CActor_LaserAid", []() -> CActorBase* { return new CActor_LaserAid(); }},
    {"CActor_Platform", []() -> CActorBase* { return new CActor_Platform(); }},
    {"CActor_PlatformUpDown", []() -> CActorBase* { return new CActor_PlatformUpDown(); }},
    {"CActor_CompandFlat", []() -> CActorBase* { return new CActor_CompandFlat(); }},
    {"CActor_Platform2", []() -> CActorBase* { return new CActor_Platform2(); }},
    {"CActor_RiseAndFallPlat_Group", []() -> CActorBase* { return new CActor_RiseAndFallPlat_Group(); }},
    {"CActor_Board", []() -> CActorBase* { return new CActor_Board(); }},
    {"CActor_PlatformFloat", []() -> CActorBase* { return new CActor_PlatformFloat(); }},
    {"CActor_PlatformFloatEmitter", []() -> CActorBase* { return new CActor_PlatformFloatEmitter(); }},
    {"CActor_Emitter", []() -> CActorBase* { return new CActor_Emitter(); }},
    {"CActor_RollObject", []() -> CActorBase* { return new CActor_RollObject(); }},
    {"CActor_PlatformRaft", []() -> CActorBase* { return new CActor_PlatformRaft(); }},
    {"CActor_Boat", []() -> CActorBase* { return new CActor_Boat(); }},
    {"CActor_Lotus", []() -> CActorBase* { return new CActor_Lotus(); }},
    {"CActor_SwingPoint", []() -> CActorBase* { return new CActor_SwingPoint(); }},
    {"CActor_Rope", []() -> CActorBase* { return new CActor_Rope(); }},
    {"CActor_FireHole", []() -> CActorBase* { return new CActor_FireHole(); }},
    {"CActor_CandleHolder", []() -> CActorBase* { return new CActor_CandleHolder(); }},
    {"CActor_SwingFlag", []() -> CActorBase* { return new CActor_SwingFlag(); }},
    {"CActor_Jumper", []() -> CActorBase* { return new CActor_Jumper(); }},
    {"CActor_Trolls", []() -> CActorBase* { return new CActor_Trolls(); }},
    {"CActor_Corla", []() -> CActorBase* { return new CActor_Corla(); }},
    {"CBoss_Dragon", []() -> CActorBase* { return new CBoss_Dragon(); }},
    {"CActor_Boss_TarvikPobo", []() -> CActorBase* { return new CActor_Boss_TarvikPobo(); }},
    {"CActor_Weapon", []() -> CActorBase* { return new CActor_Weapon(); }},
    {"CBoss_Corla", []() -> CActorBase* { return new CBoss_Corla(); }},
    {"CBoss_CorlaFlash", []() -> CActorBase* { return new CBoss_CorlaFlash(); }},
    {"CActor_Chandelier", []() -> CActorBase* { return new CActor_Chandelier(); }},
    {"CActor_TrollCage", []() -> CActorBase* { return new CActor_TrollCage(); }},
    {"CActor_ClimbWall", []() -> CActorBase* { return new CActor_ClimbWall(); }},
    {"CActor_Oil", []() -> CActorBase* { return new CActor_Oil(); }},
    {"CActor_Bubble", []() -> CActorBase* { return new CActor_Bubble(); }},
    {"CActor_QTEReactor", []() -> CActorBase* { return new CActor_QTEReactor(); }},
    {"CActor_DropStoneEmitter", []() -> CActorBase* { return new CActor_DropStoneEmitter(); }},
    {"CActor_DropStone", []() -> CActorBase* { return new CActor_DropStone(); }},
    {"CActor_Bird", []() -> CActorBase* { return new CActor_Bird(); }},
    {"CActor_Smoke2", []() -> CActorBase* { return new CActor_Smoke2(); }},
    {"CActor_Catkins", []() -> CActorBase* { return new CActor_Catkins(); }},
    {"CActor_Effect", []() -> CActorBase* { return new CActor_Effect(); }},
    {"CActor_Trolley", []() -> CActorBase* { return new CActor_Trolley(); }},
    {"CActor_BlockTrunk", []() -> CActorBase* { return new CActor_BlockTrunk(); }},
    {"CActor_GooseFire", []() -> CActorBase* { return new CActor_GooseFire(); }},
    {"CActor_WeaponLineFireStone", []() -> CActorBase* { return new CActor_WeaponLineFireStone(); }},
    {"CActor_WeaponWindmil", []() -> CActorBase* { return new CActor_WeaponWindmil(); }},
    {"CActor_WitchLight", []() -> CActorBase* { return new CActor_WitchLight(); }},
    {"CActor_FireStoneEmitter", []() -> CActorBase* { return new CActor_FireStoneEmitter(); }},
    {"CActor_WeaponFireBrand", []() -> CActorBase* { return new CActor_WeaponFireBrand(); }},
    {"IActor_WeaponApple", []() -> CActorBase* { return new IActor_WeaponApple(); }},
    {"IActor_WeaponFireStone", []() -> CActorBase* { return new IActor_WeaponFireStone(); }},
    {"IActor_WeaponFireBall", []() -> CActorBase* { return new IActor_WeaponFireBall(); }},
    {"CActor_Stone", []() -> CActorBase* { return new CActor_Stone(); }},
    {"CActor_DropWeapon", []() -> CActorBase* { return new CActor_DropWeapon(); }},
    {"CActor_Expore", []() -> CActorBase* { return new CActor_Expore(); }},
    {"CActor_FireBottle", []() -> CActorBase* { return new CActor_FireBottle(); }},
    {"CActor_FireBottleEmitter", []() -> CActorBase* { return new CActor_FireBottleEmitter(); }},
    {"CActor_EleNet", []() -> CActorBase* { return new CActor_EleNet(); }},
    {"CActor_WeaponBossWitch", []() -> CActorBase* { return new CActor_WeaponBossWitch(); }},
    {"CActor_FlashEle", []() -> CActorBase* { return new CActor_FlashEle(); }},
    {"CActor_EleCircle", []() -> CActorBase* { return new CActor_EleCircle(); }},
    {"CActor_WeaponGuitarSound", []() -> CActorBase* { return new CActor_WeaponGuitarSound(); }},
    {"CActor_WeaponMother", []() -> CActorBase* { return new CActor_WeaponMother(); }},
    {"CActor_DragonPillar", []() -> CActorBase* { return new CActor_DragonPillar(); }},
    {"CActor_WeaponEgg", []() -> CActorBase* { return new CActor_WeaponEgg(); }},
    {"CBoss_WitchFly", []() -> CActorBase* { return new CBoss_WitchFly(); }},
    {"CActor_BlackBall", []() -> CActorBase* { return new CActor_BlackBall(); }},
    {"CEnemy_WitchStandMagic", []() -> CActorBase* { return new CEnemy_WitchStandMagic(); }},
    {"CActor_WeaponChain", []() -> CActorBase* { return new CActor_WeaponChain(); }},
    {"CActor_WeaponPlume", []() -> CActorBase* { return new CActor_WeaponPlume(); }},
    {"CActor_BlackHole", []() -> CActorBase* { return new CActor_BlackHole(); }},
};

// Searches one row in order. For 157 in the CActor_Hero row, 1 is passed over and the second slot
// matches; for 158 the search goes on past 193 and ends at the zero in the fourth slot. An id of 0
// never matches, because the terminator ends the loop before it is compared.
bool RowHas(const int* ids, int id)
{
    // The bound is tested before ids[i] is read, which keeps a completely filled row from being
    // read past its end.
    for (int i = 0; i < MAX_ROW_IDS && ids[i] != 0; ++i)
        if (ids[i] == id)
            return true;
    return false;
}

// Takes the table by reference to an array so that its length N is deduced and the range loop
// needs no end marker row. The name returned points to a string literal and therefore stays valid
// for the whole run; callers must not free it.
template <size_t N> const char* ClassOf(const SClassRow (&rows)[N], int id)
{
    // The first row holding the id wins, so an id entered in two rows of one table would silently
    // keep the class of the earlier row.
    for (const SClassRow& row : rows)
        if (RowHas(row.ids, id))
            return row.cls;
    // Null only says that no row lists the id. What follows is left to the callers: a decoration
    // for a placed actor, no actor for a spawned one, and a plain null from GetPlacedClass.
    return nullptr;
}

// Constructs the class of that name without binding or initialising it. The name must not be null,
// since strcmp reads it; both callers replace or reject a null from ClassOf first.
CActorBase* Make(const char* cls)
{
    // The names are compared by content, because equal string literals in two tables need not
    // share an address.
    for (const SMaker& maker : MAKERS)
        if (std::strcmp(maker.cls, cls) == 0)
            return maker.make();
    // Reached when a row names a class that has no maker. Logging is left to the callers, as they
    // know which kind of id led here.
    return nullptr;
}

// Reports a table row whose class name has no maker. The wording of what tells the two id spaces
// apart, which matters for ids such as 62 that occur in both.
void LogMissing(const char* what, int id, const char* cls)
{
    char line[128];
    // Writes at most 128 characters including the terminator, so an overlong class name is cut
    // short and does not overrun the buffer.
    std::snprintf(line, sizeof line, "%s %d: no maker for class %s", what, id, cls);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}
} // namespace

// Replaces both overrides at once. To change one and keep the other, pass the current one again,
// because a null argument removes it. Actors that already exist are not affected; only later calls
// to the create functions see the change.
void CActorBase::SetFactories(Factory placed, Factory temporary)
{
    s_pPlacedFactory = placed;
    s_pTempFactory = temporary;
}

// Answers from the table alone. An installed override is not asked and the decoration default is
// not applied, so the result can differ from what CreateActor makes: type 2 gives null here but a
// CActor_Deck there. Type 21 gives the name CActorBase, which is a listed class and not the same
// answer as null.
const char* CActorBase::GetPlacedClass(int type)
{
    // The range test comes first, so 0, negative values and anything from 267 up never reach the
    // table.
    return type >= 1 && type <= 266 ? ClassOf(PLACED_CLASSES, type) : nullptr;
}

// Picks the actor in three stages: the override, the class named by the table, then a default.
// After that it links actor and record, fills in the level pointers and initialises. Type 7
// becomes a CActor_Cart from its row, type 2 has no row and becomes a CActor_Deck, and type 300
// lies outside the range and becomes a bare CActorBase.
CActorBase* CActorBase::CreateActor(CGameObject_Actor* record)
{
    if (!record)
        return nullptr;
    const int type = record->m_Record.Type;
    // The override receives only the type, not the record. Its actor goes through the same binding
    // and Initialize below as one from the tables, so it must not expect level pointers in its
    // constructor.
    CActorBase* actor = s_pPlacedFactory ? s_pPlacedFactory(type) : nullptr;
    if (!actor)
    {
        // Stays in force for types outside 1 to 266, so a record with an odd type still gets an
        // actor.
        const char* cls = "CActorBase";
        if (type >= 1 && type <= 266)
        {
            cls = ClassOf(PLACED_CLASSES, type);
            // An unlisted type within the range is scenery. This is why the table spells out a
            // CActorBase row: removing 21 from it would turn that actor from a bare base into a
            // deck.
            if (!cls)
                cls = "CActor_Deck";
        }
        actor = Make(cls);
        if (!actor)
        {
            LogMissing("level type", type, cls);
            // Keeps the promise that a record always receives an actor, and lets the lines below
            // use the pointer without a further test.
            actor = new CActorBase();
        }
    }
    // A decoration keeps its level type id and takes its kind from it.
    if (CActor_Deck* deck = dynamic_cast<CActor_Deck*>(actor))
        deck->m_nDeckType = type;
    // Both directions are set before Initialize, so that code running there can go from the actor
    // to its record and back. The constructor has already finished by now and could not have used
    // either link.
    record->m_pActor = actor;
    actor->m_pLevelObject = record;
    // A record without a manager leaves the driver null, and a null driver leaves the background
    // null in turn. Such an actor is still made, but AddOwnedGeom then returns null because it
    // finds no collision world.
    CAIManager* driver = record->m_pManager ? record->m_pManager->m_pAIManager : nullptr;
    actor->m_pAIManager = driver;
    actor->m_pBackGround = driver ? driver->GetBackGround() : nullptr;
    // Virtual, so the class chosen above runs its own version. It has to stay after the
    // assignments: moved up, it would run before the record, driver, background and m_nDeckType
    // are in place.
    actor->Initialize();
    return actor;
}

// Makes the actor and nothing more. Unlike CreateActor it sets no record, driver or background and
// does not call Initialize, so the spawning code has to supply what the actor needs before using
// it. It must also be ready for null.
CActorBase* CActorBase::CreateTempActor(int spawnId)
{
    // The override may answer for ids the table does not hold; a null from it means the table
    // decides.
    if (s_pTempFactory)
        if (CActorBase* actor = s_pTempFactory(spawnId))
            return actor;
    const char* cls = ClassOf(TEMP_CLASSES, spawnId);
    // An unlisted id is an ordinary outcome and is not logged, in contrast to a listed id whose
    // class has no maker.
    if (!cls)
        return nullptr;
    CActorBase* actor = Make(cls);
    if (!actor)
        LogMissing("spawn id", spawnId, cls);
    return actor;
}

// Looks up the count without creating an actor, so it can be asked before or after the spawn. For
// 104 the first six rows do not match and the last one gives 10; for 9999 no row matches and the
// result is 0.
int CActorBase::GetActorPropertyCount(int spawnId)
{
    for (const SCountRow& row : PROPERTY_COUNTS)
        if (RowHas(row.ids, spawnId))
            return row.count;
    // Also the answer for an id that cannot be spawned at all, so 0 does not tell whether the id
    // exists. AllocateProperties accepts it and then holds no array.
    return 0;
}
