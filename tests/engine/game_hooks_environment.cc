// Every test runs with the calls up the layers filled in, as the program has them from its start-up.
#include <gtest/gtest.h>

#include "engine/game.h"

namespace {

struct game_hooks_environment : testing::Environment {
    void SetUp() override { install_game_hooks(); }
};

testing::Environment *const installed = testing::AddGlobalTestEnvironment(new game_hooks_environment);

}  // namespace
