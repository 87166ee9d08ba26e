// Random artifacts on the game's own content: a loaded lib tree, and each artifact as the game sees it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/records.h"
#include "dungeon/generate_fixture.h"
#include "object/random_artifacts.h"

// One artifact as the game sees it: its record without the name offsets, and its two names.
struct artifact_view {
    std::vector<unsigned char> record;
    std::string name, jp_name;
    bool operator==(const artifact_view &) const = default;
};

inline std::vector<artifact_view> artifacts_now() {
    std::vector<artifact_view> all;
    for (int a = 0; a < limits->max_artifacts; ++a) {
        artifact_type r;
        std::memcpy(&r, &a_info[a], sizeof(r));  // padding as well: the record byte for byte
        artifact_view v;
        v.name = r.name ? a_name + r.name : "";
        v.jp_name = r.jp_name ? a_name + r.jp_name : "";
        r.name = r.jp_name = 0;
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&r);
        v.record.assign(bytes, bytes + sizeof(r));
        all.push_back(v);
    }
    return all;
}

inline std::vector<std::string> names_now() {
    std::vector<std::string> names;
    for (const artifact_view &v : artifacts_now()) names.push_back(v.name + "/" + v.jp_name);
    return names;
}

struct random_artifacts_test : generate_test {
    void TearDown() override {
        random_artifacts_forget();
        generate_test::TearDown();
    }
};

