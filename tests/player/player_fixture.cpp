// Sets what `zpk` cannot set yet (tracks, animation settings, thumbnail effects, transition,
// hotlinks) on a project made with `zpk new`, `add-frames` and `thumbnail`, for the player's
// browser tests. Each option is applied once to a project that has none of it yet.
//   player_fixture FILE.zpk [--layout C,T] [--settings wrapC,wrapT,startup,interval,zoom]
//                  [--effects flags,frames,delay_ms] [--automatic] [--size WxH]
//                  [--hotlink first,last,x,y,w,h,action,text[,target]]...
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"

namespace {

// Splits at commas and has no way to quote one, so a hotlink's text cannot contain a comma. An
// empty field in the middle is kept: "a,,b" gives three fields. A trailing comma adds none, and an
// empty text gives an empty list.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    return out;
}

// Text that does not start with a number makes stoul throw, which main reports before it returns
// 2.
unsigned number(const std::string& text) { return static_cast<unsigned>(std::stoul(text)); }

// The image count is the full grid: 4 columns and 3 tracks store 12 images in fixed-track mode,
// while 1 track selects the single-track mode.
void add_layout(Document* doc, unsigned columns, unsigned tracks) {
    const auto mode = static_cast<uint16_t>(tracks > 1 ? LAYOUT_FIXED_TRACKS : LAYOUT_SINGLE_TRACK);
    layout_store(doc, MEDIA_ANIMATION,
                 {columns * tracks, mode, static_cast<uint16_t>(columns), static_cast<uint16_t>(tracks), 1});
}

// With fewer than five fields, at() throws and main reports it before anything is stored.
void add_settings(Document* doc, const std::vector<std::string>& f) {
    AnimationSettings settings;
    settings.wrap_columns = static_cast<uint8_t>(number(f.at(0)));
    settings.wrap_tracks = static_cast<uint8_t>(number(f.at(1)));
    settings.startup = static_cast<uint16_t>(number(f.at(2)));
    settings.interval_ms = number(f.at(3));
    settings.zoom_factor = number(f.at(4));
    settings_store(doc, MEDIA_ANIMATION, settings);
}

bool add_hotlink(Document* doc, const std::vector<std::string>& f) {
    // The target is the optional ninth field. When it is missing, null is passed on instead of a
    // text.
    const std::string target = f.size() > 8 ? f[8] : "";
    // The action is the seventh field on the command line but comes before the frame range in this
    // call, so the indexes do not run in order.
    return hotlink_create(doc, MEDIA_ANIMATION, static_cast<uint8_t>(number(f.at(6))), number(f.at(0)), number(f.at(1)),
                          static_cast<int>(number(f.at(2))), static_cast<int>(number(f.at(3))),
                          static_cast<int>(number(f.at(4))), static_cast<int>(number(f.at(5))), f.at(7).c_str(),
                          target.empty() ? nullptr : target.c_str()) != 0;
}

}   // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: player_fixture FILE.zpk [options]\n");
        return 2;
    }
    LoadProblem problem;
    auto doc = project_load(argv[1], &problem);
    // A project that loads but with a problem is turned away too, because saving it later would
    // write over the file.
    if (!doc || problem.found) {
        std::fprintf(stderr, "player_fixture: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--automatic") {
                // This option takes no value, so the loop goes on before the next argument would
                // be consumed as one.
                info_set_automatic_transition(doc.get(), true);
                continue;
            }
            if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
            const std::string value = argv[++i];
            const auto f = fields(value);
            if (option == "--layout")
                add_layout(doc.get(), number(f.at(0)), number(f.at(1)));
            else if (option == "--settings")
                add_settings(doc.get(), f);
            else if (option == "--effects")
                thumbnail_set_effects(doc.get(), static_cast<uint8_t>(number(f.at(0))),
                                      static_cast<uint16_t>(number(f.at(1))), number(f.at(2)));
            else if (option == "--size") {
                // For 320x240 the part before the x gives the width 320 and the part after it the
                // height 240.
                auto x = value.find('x');
                info_set_applet_size(doc.get(), static_cast<uint16_t>(number(value.substr(0, x))),
                                     static_cast<uint16_t>(number(value.substr(x + 1))));
            } else if (option == "--hotlink") {
                if (!add_hotlink(doc.get(), f)) throw std::invalid_argument("hotlink not stored: " + value);
            } else {
                throw std::invalid_argument("unknown option " + option);
            }
        }
    } catch (const std::exception& e) {
        // Returning here skips the save, so one bad option leaves the file as it was, even when
        // earlier options were already applied in memory.
        std::fprintf(stderr, "player_fixture: %s\n", e.what());
        return 2;
    }
    // The result goes back to the path it was read from, once every option has been applied.
    if (project_save(doc.get(), argv[1]) != 0) {
        std::fprintf(stderr, "player_fixture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
