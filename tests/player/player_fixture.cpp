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

#include "model/byte_order.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"

namespace {

std::vector<std::string> fields(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    return out;
}

unsigned number(const std::string& text) { return static_cast<unsigned>(std::stoul(text)); }

void add_layout(Document* doc, unsigned columns, unsigned tracks)
{
    std::vector<uint8_t> layout(16);
    layout[0] = 1;
    store_be32(&layout[1], columns * tracks);
    store_be16(&layout[5], tracks > 1 ? 2 : 1);
    store_be16(&layout[7], columns);
    store_be16(&layout[9], tracks);
    store_be16(&layout[11], 1);
    media_add_layout(doc, MEDIA_JPEG_FRAMES, layout, MEDIA_ANIMATION);
}

void add_settings(Document* doc, const std::vector<std::string>& f)
{
    uint8_t wrap[8] = {0, 0, 0, 8, static_cast<uint8_t>(number(f.at(0))), static_cast<uint8_t>(number(f.at(1))), 0, 0};
    uint8_t startup[14] = {0, 1, 0, 14};
    store_be16(startup + 4, number(f.at(2)));
    store_be32(startup + 6, number(f.at(3)));
    uint8_t zoom[8] = {0, 2, 0, 8};
    store_be32(zoom + 4, number(f.at(4)));
    media_add_setting(doc, MEDIA_JPEG_FRAMES, wrap, MEDIA_ANIMATION);
    media_add_setting(doc, MEDIA_JPEG_FRAMES, startup, MEDIA_ANIMATION);
    media_add_setting(doc, MEDIA_JPEG_FRAMES, zoom, MEDIA_ANIMATION);
}

bool add_hotlink(Document* doc, const std::vector<std::string>& f)
{
    const std::string target = f.size() > 8 ? f[8] : "";
    return hotlink_create(doc, MEDIA_ANIMATION, static_cast<uint8_t>(number(f.at(6))), number(f.at(0)), number(f.at(1)),
                          static_cast<int>(number(f.at(2))), static_cast<int>(number(f.at(3))),
                          static_cast<int>(number(f.at(4))), static_cast<int>(number(f.at(5))), f.at(7).c_str(),
                          target.empty() ? nullptr : target.c_str()) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: player_fixture FILE.zpk [options]\n");
        return 2;
    }
    LoadProblem problem;
    auto doc = project_load(argv[1], &problem);
    if (!doc || problem.found) {
        std::fprintf(stderr, "player_fixture: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--automatic") {
                info_set_automatic_transition(doc.get(), true);
                continue;
            }
            if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
            const std::string value = argv[++i];
            const auto f = fields(value);
            if (option == "--layout") add_layout(doc.get(), number(f.at(0)), number(f.at(1)));
            else if (option == "--settings") add_settings(doc.get(), f);
            else if (option == "--effects")
                thumbnail_set_effects(doc.get(), static_cast<uint8_t>(number(f.at(0))), static_cast<uint16_t>(number(f.at(1))),
                                      number(f.at(2)));
            else if (option == "--size") {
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
        std::fprintf(stderr, "player_fixture: %s\n", e.what());
        return 2;
    }
    if (project_save(doc.get(), argv[1]) != 0) {
        std::fprintf(stderr, "player_fixture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
