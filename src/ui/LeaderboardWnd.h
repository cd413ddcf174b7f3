#pragma once
// The board screen ("排行榜"), opened from the start window: the day's daily runs or the endless
// runs of all time, ten at a time, with the player's own place, and "观看" on each ranked run to
// watch it. It asks the board through Leaderboard and shows what it is doing meanwhile (loading,
// no board set, the board unreachable or refusing, an empty board). It is made afresh each time it
// opens and destroyed when it closes, so nothing of what a board said stays in the game.
#include <string>
#include <vector>

#include "core/Leaderboard.h"
#include "platform/render/SpriteAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWnd.h"

namespace upshot {

/// One line of the board: place, name, score and the button to watch the run.
class LeaderboardRow : public Component {
    UPSHOT_COMPONENT(LeaderboardRow, Component)
public:
    Ref<Text> rank;
    Ref<Text> name;
    Ref<Text> score;
    Ref<Button> watch;
    Ref<Image> highlight;  ///< shows on the player's own line

    void Show(const Leaderboard::Entry& entry);
};

class LeaderboardWnd : public BaseWnd {
    UPSHOT_COMPONENT(LeaderboardWnd, BaseWnd)
public:
    Ref<Button> dailyTab;
    Ref<Button> allTimeTab;
    Ref<Button> backButton;
    Ref<Text> status;  ///< what the board shows, or what is happening instead
    Ref<Text> you;     ///< the player's own place
    std::vector<Ref<LeaderboardRow>> rows;
    std::vector<SpriteAsset> tabSprites;      ///< [0] the other board's tab, [1] the one shown
    std::string board = Leaderboard::kDaily;  ///< the board shown
    bool waiting = false;                     ///< an answer is on its way

    void Init() override;
    /// `parameters`: the board to show first (a std::string), else the day's.
    void OnShow(const WndParams& parameters) override;
    /// Shows `name` (Leaderboard::kDaily or kAllTime), asking the board for it.
    void ShowBoard(const std::string& name);
    void ShowDaily() { ShowBoard(Leaderboard::kDaily); }
    void ShowAllTime() { ShowBoard(Leaderboard::kAllTime); }
    /// Downloads the run of row `index` and plays it back.
    void Watch(int index);
    void Back();

    /// Opens the screen on `board` over the start window.
    static void Open(const std::string& board);
    static bool IsOpen();

protected:
    void Update() override;

private:
    void ShowAnswer(const Leaderboard::Answer& answer);
    void ShowTabs();
    void HideRows();

    std::vector<Leaderboard::Entry> entries_;
};

}  // namespace upshot
