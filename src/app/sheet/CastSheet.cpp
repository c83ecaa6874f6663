// The cast contact sheet: every hero and every boss in every pose the game plays, large and
// side by side on one picture, rasterised as the game rasterises them (its SVG reader), each
// frame's box outlined so a frame that crowds its edge shows. `make screenshots` writes it.
//
// usage: kiclash_cast_sheet OUT.png [SPRITE_FOLDER]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameFonts.h"
#include "content/common/PoseFrames.h"
#include "platform/SpriteCatalog.h"

namespace {

// The box includes its one-pixel edge, so the art itself gets 318 by 318.
constexpr int kCell = 320;    // a frame's box on the sheet
constexpr int kGap = 16;
constexpr int kLabel = 330;   // the name column
constexpr int kHeader = 70;   // the pose names

// The position in frames is the column on the sheet, so a pose that does not exist needs an empty
// entry to keep the later ones in place.
struct Row {
    std::string name;
    std::vector<std::string> frames;  // empty: a cell left blank
};

// Lists heroes first, then bosses, with seven frames each in the order of the pose titles in main.
// Bosses have empty entries under "charge" and "standing".
std::vector<Row> Rows() {
    static const char* heroes[] = {"Kaito", "Ryuma", "Ignis", "Solen", "Varek", "Zephyr", "Aurion"};
    static const char* bosses[] = {"Gorrath", "Krell", "Mirelume", "Vessara", "Gantry",
                                   "Mawgut", "Skarrow", "Basalt Warden", "Scarabond", "Veyl"};
    std::vector<Row> rows;
    // The counts here and in the boss loop are written out, so they must change together with the
    // name arrays above.
    for (int h = 0; h < 7; ++h) {
        const content::PoseFrames& p = content::HeroPoses(h);
        const content::FigureFrames& f = content::RosterPoses(h);
        rows.push_back({heroes[h], {p.idle, p.cast, p.charge, p.hit, p.ko, f.stance, "hero_" + std::to_string(h) + "_portrait"}});
    }
    for (int b = 0; b < 10; ++b) {
        const content::PoseFrames p = content::BossPoses("boss_" + std::to_string(b));
        // A boss's portrait name is built from its idle frame's name, while a hero's is built from
        // the id, as in "hero_0_portrait".
        rows.push_back({bosses[b], {p.idle, p.cast, "", p.hit, p.ko, "", p.idle + "_portrait"}});
    }
    return rows;
}

// Without a font, or when the text cannot be rendered, the label is left out and the sheet is
// still made.
void Text(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!t) return;
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, sheet, &at);
    SDL_FreeSurface(t);
}

// Fills the whole box in the edge colour, then a box one pixel smaller on each side, which leaves
// the outline. Art that cannot be opened or rasterised leaves the empty box standing, and main
// does not count it as missing.
void Frame(SDL_Surface* sheet, const std::string& name, int x, int y) {
    SDL_Rect box{x, y, kCell, kCell};
    SDL_FillRect(sheet, &box, SDL_MapRGB(sheet->format, 255, 79, 163));  // the box's edge, one pixel wide
    SDL_Rect inside{x + 1, y + 1, kCell - 2, kCell - 2};
    SDL_FillRect(sheet, &inside, SDL_MapRGB(sheet->format, 58, 66, 100));
    SDL_RWops* file = SDL_RWFromFile(SpriteCatalog::PathOf(name).c_str(), "rb");
    if (!file) return;
    SDL_Surface* art = IMG_LoadSizedSVG_RW(file, kCell - 2, kCell - 2);
    // The sized SVG loader does not close the stream, so it is closed here before the result is
    // tested.
    SDL_RWclose(file);
    if (!art) return;
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(art, nullptr, sheet, &inside);
    SDL_FreeSurface(art);
}

}  // namespace

// Exits with 0 when the sheet is complete, 1 when a sprite is missing or the picture cannot be
// saved, and 2 without an output name.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SPRITE_FOLDER]\n", argv[0]);
        return 2;
    }
    // The scan has to come before the Has and PathOf lookups below, which draw on the catalogue.
    SpriteCatalog::Scan(argc > 2 ? std::string(argv[2]) : std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(fonts::Path(KICLASH_SOURCE_DIR, fonts::kDisplay).c_str(), 40);
    const std::vector<Row> rows = Rows();
    const char* poses[] = {"idle", "cast", "charge", "hit", "knocked out", "standing", "portrait"};
    const int cols = 7;
    // Every column and row takes a cell and a gap, with one more gap at the end: 330 + 7 * 336 +
    // 16 = 2698 wide, and for 17 rows 70 + 17 * 336 + 16 = 5798 high.
    const int w = kLabel + cols * (kCell + kGap) + kGap, h = kHeader + int(rows.size()) * (kCell + kGap) + kGap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 16, 22, 47));
    for (int c = 0; c < cols; ++c) Text(sheet, font, poses[c], kLabel + c * (kCell + kGap) + 20, 14);
    int missing = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = kHeader + int(r) * (kCell + kGap);
        Text(sheet, font, rows[r].name, 20, y + kCell / 2 - 24);
        for (size_t c = 0; c < rows[r].frames.size(); ++c) {
            const std::string& frame = rows[r].frames[c];
            if (frame.empty()) continue;
            // A missing sprite leaves a hole and the loop goes on, so one run names all the
            // missing ones and still writes the picture.
            if (!SpriteCatalog::Has(frame)) {
                std::fprintf(stderr, "no sprite %s\n", frame.c_str());
                ++missing;
                continue;
            }
            Frame(sheet, frame, kLabel + int(c) * (kCell + kGap), y);
        }
    }
    const int saved = IMG_SavePNG(sheet, argv[1]);
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    if (saved != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    std::printf("cast sheet: %zu fighters in %s\n", rows.size(), argv[1]);
    return missing ? 1 : 0;
}
