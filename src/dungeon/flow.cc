// The sound flow: how many steps each grid is from the player, for monsters that follow by sound.
#include "dungeon/flow.h"

#include <cstring>

#include "dungeon/cave.h"
#include "player/player.h"
#include "term/options.h"

// Floods outward from the player breadth first, giving each reached grid its step count in
// flow_cost. A cost is current only where flow_stamp equals flow_counter, so a new flow needs no
// wiping of the old one.
uint8_t flow_counter;

constexpr int FLOW_STEPS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

void compute_flow() {
    if (!op_ptr->opt[OPT_flow_by_sound]) return;

    // The counter is about to overflow its byte: stamps of 128 and up move down by 128 and older
    // ones become 0. A stamp of 255 turns into 127, still older than the new 128.
    if (flow_counter == 255) {
        for (auto &row : flow_stamp) {
            for (uint8_t &s : row) s = s < 128 ? 0 : s - 128;
        }
        flow_counter = 128;
    } else {
        ++flow_counter;
    }

    static uint8_t queue_y[FLOW_QUEUE_SIZE], queue_x[FLOW_QUEUE_SIZE];
    int head = 0, tail = 0, queued = 0;
    auto enqueue = [&](int y, int x) {
        if (queued == FLOW_QUEUE_SIZE) return;  // full: the grid is dropped
        queue_y[tail] = static_cast<uint8_t>(y);
        queue_x[tail] = static_cast<uint8_t>(x);
        tail = (tail + 1) % FLOW_QUEUE_SIZE;
        ++queued;
    };

    flow_stamp[player.py][player.px] = flow_counter;
    flow_cost[player.py][player.px] = 0;
    enqueue(player.py, player.px);

    while (queued > 0) {
        int y = queue_y[head], x = queue_x[head];
        head = (head + 1) % FLOW_QUEUE_SIZE;
        --queued;
        int cost = flow_cost[y][x];
        if (cost >= FLOW_MAX_COST) continue;
        for (const auto &step : FLOW_STEPS) {
            int ny = y + step[0], nx = x + step[1];
            if (!in_bounds(ny, nx)) continue;
            if (flow_stamp[ny][nx] == flow_counter) continue;
            if (terrain_stops_flow(grid_terrain[ny][nx])) continue;
            // Stamping on discovery lets a grid enter the queue only once. Costs leave the queue
            // in rising order, so the first one offered is kept; a diagonal step also counts 1.
            flow_stamp[ny][nx] = flow_counter;
            flow_cost[ny][nx] = static_cast<uint8_t>(cost + 1);
            enqueue(ny, nx);
        }
    }
}

void clear_flow() {
    if (flow_counter == 0) return;
    std::memset(flow_cost, 0, sizeof(flow_cost));
    std::memset(flow_stamp, 0, sizeof(flow_stamp));
    flow_counter = 0;
}
