// The pose frames and the sprite index name only sprites that ship, and every sprite draws: a typo in the frame table or
// a row of the index without its SVG would show nothing in the battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/common/PoseFrames.h"
#include "platform/SpriteCatalog.h"

namespace {

struct ShippedSprites : ::testing::Test {
    static void SetUpTestSuite() { SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites"); }
};

std::vector<std::string> Frames(const content::PoseFrames& f) { return {f.idle, f.cast, f.charge, f.hit, f.ko}; }

TEST_F(ShippedSprites, EveryFrameOfThePoseTableShips) {
    for (int h = 0; h < 7; ++h)
        for (const std::string& frame : Frames(content::HeroPoses(h))) EXPECT_TRUE(SpriteCatalog::Has(frame)) << frame;
    for (int b = 0; b < 10; ++b)
        for (const std::string& frame : Frames(content::BossPoses("boss_" + std::to_string(b))))
            EXPECT_TRUE(SpriteCatalog::Has(frame)) << frame;
    for (int h = 0; h < 7; ++h) {
        const content::FigureFrames& f = content::RosterPoses(h);
        for (const std::string& frame : {f.stance, f.cast, f.charge}) EXPECT_TRUE(SpriteCatalog::Has(frame)) << frame;
    }
    // Seven heroes, seven looks: no two rows share a frame.
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) EXPECT_NE(content::HeroPoses(a).cast, content::HeroPoses(b).cast);
    EXPECT_EQ(content::HeroPoses(7).idle, content::HeroPoses(0).idle);  // ids wrap over the drawn heroes
    // A figure outside the table still shows: itself, in every pose.
    for (const std::string& frame : Frames(content::BossPoses("boss_extra"))) EXPECT_EQ(frame, "boss_extra");
}

// Expands the index's placeholders: K is a hero id (0..6), B a boss id (0..9).
std::vector<std::string> Expand(const std::string& name) {
    std::vector<std::string> out;
    const size_t k = name.find("_K_"), b = name.find("_B_");
    const bool endsB = name.size() > 2 && name.compare(name.size() - 2, 2, "_B") == 0;
    const bool endsK = name.size() > 2 && name.compare(name.size() - 2, 2, "_K") == 0;
    if (k != std::string::npos) {
        for (int i = 0; i < 7; ++i) out.push_back(name.substr(0, k) + "_" + std::to_string(i) + "_" + name.substr(k + 3));
    } else if (endsK) {
        for (int i = 0; i < 7; ++i) out.push_back(name.substr(0, name.size() - 1) + std::to_string(i));
    } else if (b != std::string::npos || endsB) {
        const size_t at = b != std::string::npos ? b : name.size() - 2;
        const std::string rest = b != std::string::npos ? "_" + name.substr(b + 3) : "";
        for (int i = 0; i < 10; ++i) out.push_back(name.substr(0, at) + "_" + std::to_string(i) + rest);
    } else {
        out.push_back(name);
    }
    return out;
}

TEST_F(ShippedSprites, EverySpriteTheIndexListsShips) {
    std::ifstream in(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites/INDEX.md");
    ASSERT_TRUE(in.good());
    const std::regex spriteName("[a-z][a-z0-9_]*");
    std::string line, section;
    size_t checked = 0;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) section = line;
        // The cast sheet's own tables name heroes and poses, not files.
        if (line.rfind("| ", 0) != 0 || section == "## The cast") continue;
        const std::string first = line.substr(2, line.find(" |", 2) - 2);
        if (first == "name") continue;
        std::stringstream names(first);
        std::string name;
        while (std::getline(names, name, '/')) {
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            if (!std::regex_match(name, spriteName) && name.find("_K") == std::string::npos &&
                name.find("_B") == std::string::npos)
                continue;
            for (const std::string& sprite : Expand(name)) {
                EXPECT_TRUE(SpriteCatalog::Has(sprite)) << sprite << " (INDEX.md: " << first << ")";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 150u);  // the index was read, rows and all
}

// Every shipped SVG keeps to what the game's rasteriser draws: a size equal to its view box, no
// text, references, clipping, masks, filters or CSS, and gradient coordinates in percent or user
// space (a plain fraction is read as pixels and the gradient comes out one flat colour).
TEST_F(ShippedSprites, EverySvgKeepsToWhatTheRasteriserDraws) {
    const std::regex svgTag("<svg[^>]*>"), width("\\bwidth=\"([0-9.]+)\""), height("\\bheight=\"([0-9.]+)\""),
        viewBox("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""), gradient("<(linear|radial)Gradient[^>]*>"),
        coordinate("\\b(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"([^\"]*)\"");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch tag, w, h, box;
        ASSERT_TRUE(std::regex_search(text, tag, svgTag)) << name;
        const std::string head = tag.str();
        ASSERT_TRUE(std::regex_search(head, w, width) && std::regex_search(head, h, height) &&
                    std::regex_search(head, box, viewBox))
            << name << ": no width, height and view box";
        EXPECT_EQ(w[1], box[1]) << name;
        EXPECT_EQ(h[1], box[2]) << name;
        for (const char* banned : {"<text", "<use", "<clipPath", "<mask", "<filter", "<style", "style="})
            EXPECT_EQ(text.find(banned), std::string::npos) << name << " uses " << banned;
        for (auto g = std::sregex_iterator(text.begin(), text.end(), gradient); g != std::sregex_iterator(); ++g) {
            const std::string grad = g->str();
            if (grad.find("userSpaceOnUse") != std::string::npos) continue;
            for (auto c = std::sregex_iterator(grad.begin(), grad.end(), coordinate); c != std::sregex_iterator(); ++c) {
                const std::string v = (*c)[2].str();
                EXPECT_TRUE(!v.empty() && v.back() == '%') << name << ": " << grad;
            }
        }
    }
    EXPECT_GT(files, 200u);  // the folder was read
}

}  // namespace
