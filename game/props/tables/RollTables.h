// The rolling hazards (burning carriage, stone wheel, spiked log) and the emitter that releases them: their models,
// reaches, sounds and block sizes as data.
#pragma once

namespace roll_tables
{

//! Level type ids and spawn ids (the same numbers) of the three kinds; the emitter's kind is the index.
constexpr int TYPE_CARRIAGE = 27;
constexpr int TYPE_WHEEL = 33;
constexpr int TYPE_LOG = 34;
constexpr int EMITTER_KINDS = 3;
constexpr int EMITTER_SPAWN_IDS[EMITTER_KINDS] = {TYPE_CARRIAGE, TYPE_WHEEL, TYPE_LOG};

//! The emitter's set of released objects, and its record layout: property 1 the interval (updates), then two
//! release records of six ints from properties 2 and 8: kind (-1 none), speed, damage, way-point number, weight and
//! roll type.
constexpr int EMITTER_SET = 32;
constexpr int EMITTER_INTERVAL_PROPERTY = 1;
constexpr int EMITTER_RECORD_PROPERTIES[2] = {2, 8};
constexpr int EMITTER_NO_KIND = -1;

//! The rolling object's properties: roll type, speed (units per 66.666664 ms) and damage.
constexpr int ROLL_TYPE_PROPERTY = 1;
constexpr int ROLL_SPEED_PROPERTY = 2;
constexpr int ROLL_DAMAGE_PROPERTY = 3;
//! Roll types: 0, 2 and 3 run the chain as stored, 1 and 4 reversed; 2 stops for good at its end.
constexpr int ROLL_TYPE_MAX = 4;
constexpr int ROLL_TYPE_STOP_AT_END = 2;

//! The path: at most 64 nodes; the named chain runs from "roll_end" to "roll_start", spawned paths start at
//! "WayPoint%d". A start node is one within this squared distance of the position.
constexpr int MAX_NODES = 64;
constexpr const char* CHAIN_FIRST = "roll_end";
constexpr const char* CHAIN_LAST = "roll_start";
constexpr const char* NUMBERED_POINT = "WayPoint%d";
constexpr float START_NODE_REACH_SQ = 1000.0f;
//! A node parameter p: p / 1000 picks the slot (0 extra speed, 1 landing marker), p % 1000 its value.
constexpr int NODE_PARAM_UNIT = 1000;
constexpr int NODE_PARAM_NONE = -1;
//! Arrival: within this many steps of the next node.
constexpr float ARRIVAL_STEPS = 1.1f;
//! The end of the path: three updates of 300 down; spawned objects leave after four ends.
constexpr int SINK_UPDATES = 3;
constexpr float SINK_STEP = 300.0f;
constexpr int SPAWNED_RUNS = 4;

//! Models by kind.
constexpr const char* CARRIAGE_MODEL = "Actors/carriage2_1.bdae";
constexpr const char* WHEEL_MODEL = "Actors/roll_stone_2.bdae";
constexpr const char* LOG_MODEL = "Actors/spike.bdae";
constexpr float CARRIAGE_SCALE = 1.8f;
//! The carriage's clips: 0 rolling, 1 standing; the wheel and log roll in clip 0.
constexpr int CLIP_ROLL = 0;
constexpr int CLIP_STAND = 1;

//! The carriage's four fires: parked this far above it while hidden, and their places around it while it moves.
constexpr float FIRE_PARK_HEIGHT = 10000.0f;
constexpr float FIRE_OFFSETS[4][3] = {{200.0f, 900.0f, -200.0f},
                                      {-200.0f, 900.0f, -200.0f},
                                      {-200.0f, 500.0f, 600.0f},
                                      {200.0f, 500.0f, 600.0f}};
//! Its shadow: scaled (5, 1, 5), 20 over the ground found from this height, its plane's normal tilted so.
constexpr float SHADOW_SCALE[3] = {5.0f, 1.0f, 5.0f};
constexpr float SHADOW_LIFT = 20.0f;
constexpr float SHADOW_QUERY_TOP = 65535.0f;
constexpr float SHADOW_AXIS[3] = {0.0f, 0.70710677f, -0.70710677f};
//! The roll smoke: started at (x, y + 1500, z - 1000), then kept at (x + 100, y, z + 1000).
constexpr float SMOKE_START[3] = {0.0f, 1500.0f, -1000.0f};
constexpr float SMOKE_FOLLOW[3] = {100.0f, 0.0f, 1000.0f};
//! The box the standing carriage blocks with (sizes as the collision world takes them), its centre 500 under it.
constexpr float CARRIAGE_GEOM[3] = {1000.0f, 2800.0f, 1000.0f};
constexpr float CARRIAGE_GEOM_DROP = 500.0f;
constexpr int CARRIAGE_GEOM_FLAG = 0x43;
constexpr float CAMERA_ROUTE_REACH = 10000.0f;
//! The carriage's attack box around its position: 900 to each side, 400 down, 1300 up; a trunk is tested at its
//! place and 100 to either side along the way.
constexpr float CARRIAGE_REACH = 900.0f;
constexpr float CARRIAGE_BELOW = 400.0f;
constexpr float CARRIAGE_ABOVE = 1300.0f;
constexpr float CARRIAGE_TRUNK_PROBE = 100.0f;

//! The wheel's and the log's reaches: within 400 of the line (wheel: sideways; log: along the way), then 600 from
//! the centre when within 300, else 300; the log also within 80 in height.
constexpr float ROLL_BAND = 400.0f;
constexpr float ROLL_INNER_BAND = 300.0f;
constexpr float ROLL_INNER_REACH = 600.0f;
constexpr float ROLL_OUTER_REACH = 300.0f;
constexpr float LOG_HEIGHT_REACH = 80.0f;

//! What the rolling objects hit besides the hero: breakables, barrels, crates, strong villagers and the blocking
//! trunk (which falls instead of taking the blow).
constexpr int HIT_TYPES[] = {8, 28, 47, 9, 30};
constexpr int TRUNK_TYPE = 9;
constexpr int HERO_TYPES[] = {1, 116};
//! The blow: attack type 6 (a roll).
constexpr int ROLL_ATTACK_TYPE = 6;

//! The landing shake: direction, peak and base amplitude, rise, hold and fall frames.
constexpr float LANDING_SHAKE_DIR[3] = {0.0f, 0.9578263f, 0.2873479f};
constexpr int LANDING_SHAKE[5] = {200, 0, 0, 20, 0};

//! Sounds.
constexpr int SOUND_CARRIAGE_ROLL = 363; // "./Sound/sfx/objects/sfx_wood_carriage_fire_roll_loop.wav"
constexpr int SOUND_CARRIAGE_STOP = 364; // "./Sound/sfx/objects/sfx_wood_carriage_hit_stone.wav"
constexpr int SOUND_LANDING = 365;       // "./Sound/sfx/objects/sfx_wood_carriage_land_ground.wav"
constexpr int SOUND_LOG_ROLL = 366;      // "./Sound/sfx/objects/sfx_wood_log_roll_loop.wav"
//! The log's loop plays within 4000 of the hero and 1000 of his height.
constexpr float LOG_SOUND_RANGE = 4000.0f;
constexpr float LOG_SOUND_HEIGHT = 1000.0f;

//! Status blocks: the carriage's reserved word, ended flag and position; the others keep none.
constexpr int CARRIAGE_BLOCK_SIZE = 20;

//! Script commands (activation and method 8): 0 stop at the next end, 1 start, 2 and 3 nothing, 4 back to the
//! start, stopped.
constexpr int COMMAND_METHOD = 8;

} // namespace roll_tables
