/*
 * Shows one board at a time and keeps its entries so that a row's button can ask for that run.
 * Choosing a board empties the list, marks the window as waiting and sends a query; the answer
 * comes later, through the per-frame poll in Update, and is matched against the board now
 * selected. Rows and entries share one index, which is what ties a button press to a run. The
 * status line carries progress, trouble and the board's caption in turn.
 */
#include "ui/LeaderboardWnd.h"

#include "core/AudioMgr.h"
#include "platform/input/Input.h"
#include "platform/locale/Translation.h"
#include "platform/scene/Reflect.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {
const Color kOnYellow{0.16f, 0.1f, 0.05f, 1};
const Color kPlain{1, 1, 1, 1};
const Color kTrouble{1.0f, 0.78f, 0.35f, 1.0f};

void Click() { AudioMgr::Instance()->SetSound("UI", true); }
}  // namespace

UPSHOT_REFLECT(LeaderboardRow) {
    t.Field("rank", &LeaderboardRow::rank);
    t.Field("name", &LeaderboardRow::name);
    t.Field("score", &LeaderboardRow::score);
    t.Field("watch", &LeaderboardRow::watch);
    t.Field("highlight", &LeaderboardRow::highlight);
}

UPSHOT_REFLECT(LeaderboardWnd) {
    t.Field("dailyTab", &LeaderboardWnd::dailyTab);
    t.Field("allTimeTab", &LeaderboardWnd::allTimeTab);
    t.Field("backButton", &LeaderboardWnd::backButton);
    t.Field("status", &LeaderboardWnd::status);
    t.Field("you", &LeaderboardWnd::you);
    t.Field("rows", &LeaderboardWnd::rows);
    t.Field("tabSprites", &LeaderboardWnd::tabSprites);
    t.Field("board", &LeaderboardWnd::board);
    t.Field("waiting", &LeaderboardWnd::waiting);
    t.Method("ShowDaily", &LeaderboardWnd::ShowDaily);
    t.Method("ShowAllTime", &LeaderboardWnd::ShowAllTime);
    t.Method("Watch", &LeaderboardWnd::Watch);
    t.Method("Back", &LeaderboardWnd::Back);
}

// The row is activated last, once its texts are set; HideRows had switched it off when the board
// was chosen.
void LeaderboardRow::Show(const Leaderboard::Entry& entry) {
    // Names are the players' own: shown as they are, never looked up as the game's texts.
    if (rank) rank->SetFormatted("{0}", {std::to_string(entry.rank)});
    if (name) {
        if (entry.name.empty())
            name->text = "无名玩家";
        else
            name->SetFormatted("{0}", {entry.name});
    }
    if (score) score->SetFormatted("{0}", {std::to_string(entry.score)});
    if (highlight) highlight->gameObject()->SetActive(entry.mine);
    gameObject()->SetActive(true);
}

void LeaderboardWnd::Init() {
    if (dailyTab)
        dailyTab->onClick.AddListener([this] {
            Click();
            ShowDaily();
        });
    if (allTimeTab)
        allTimeTab->onClick.AddListener([this] {
            Click();
            ShowAllTime();
        });
    if (backButton) backButton->onClick.AddListener([this] { Back(); });
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->watch) {
            // Captured by value because `i` moves on: the listener must keep its own row's number,
            // which Watch uses as an index into `entries_`.
            const int index = static_cast<int>(i);
            rows[i]->watch->onClick.AddListener([this, index] {
                Click();
                Watch(index);
            });
        }
}

void LeaderboardWnd::OnShow(const WndParams& parameters) {
    transform()->SetAsLastSibling();
    std::string first = Leaderboard::kDaily;
    // The pointer form of any_cast gives null instead of throwing, so a first parameter that is
    // not exactly a std::string falls back to the day's board.
    if (!parameters.empty())
        if (const auto* name = std::any_cast<std::string>(&parameters[0])) first = *name;
    ShowBoard(first);
}

void LeaderboardWnd::ShowBoard(const std::string& name) {
    // Any name other than kAllTime ends up as the day's board, so `board` holds one of the two
    // names that ShowTabs and ShowAnswer compare with.
    board = name == Leaderboard::kAllTime ? Leaderboard::kAllTime : Leaderboard::kDaily;
    // The old entries go before the query is sent: until the new answer fills them, Watch finds no
    // entry for any index and returns.
    entries_.clear();
    HideRows();
    ShowTabs();
    if (status) {
        status->text = "正在载入…";
        status->color = kPlain;
    }
    if (you) you->text = "";
    waiting = true;
    Leaderboard::Query query;
    query.board = board;
    Leaderboard::Ask(query);
}

void LeaderboardWnd::ShowTabs() {
    for (auto [tab, name] :
         {std::pair{dailyTab, Leaderboard::kDaily}, std::pair{allTimeTab, Leaderboard::kAllTime}}) {
        if (!tab) continue;
        const bool shown = board == name;
        // Needs both sprites, since the shown tab takes [1] and the other [0]; with fewer, the
        // pictures stay as they are and only the label colours tell the tabs apart.
        if (auto* image = tab->GetComponent<Image>(); image && tabSprites.size() > 1)
            image->sprite = tabSprites[shown ? 1 : 0];
        if (auto* label = tab->GetComponentInChildren<Text>())
            label->color = shown ? kOnYellow : kPlain;
    }
}

void LeaderboardWnd::HideRows() {
    for (const Ref<LeaderboardRow>& row : rows)
        if (row) row->gameObject()->SetActive(false);
}

void LeaderboardWnd::Watch(int index) {
    // Checked against the entries, not the rows: with 4 entries, indexes 0 to 3 pass and 4 is
    // refused even if a fifth row exists.
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const Leaderboard::Entry& entry = entries_[index];
    Leaderboard::Query query;
    query.kind = Leaderboard::Query::Kind::Watch;
    query.board = board;
    query.run = entry.run;
    query.name = entry.name;
    query.score = entry.score;
    if (status) {
        status->text = "正在下载这局的录像…";
        status->color = kPlain;
    }
    waiting = true;
    Leaderboard::Ask(query);
}

void LeaderboardWnd::Update() {
    // Back destroys this window, so the frame ends here and no answer is handled after it.
    if (Input::GetKeyDown(KeyCode::Escape)) return Back();
    for (const Leaderboard::Answer& answer : Leaderboard::AnswersThisFrame()) ShowAnswer(answer);
}

void LeaderboardWnd::ShowAnswer(const Leaderboard::Answer& answer) {
    // An answer still in this state settles nothing: the loading text and `waiting` stay as they
    // are.
    if (answer.state == Leaderboard::State::Open) return;
    // A watch answer only comes when the run cannot be played; a board's only for the one shown.
    if (!answer.watch && answer.board != board) return;
    // Cleared only past the checks above: if the player goes from the day's board to the all-time
    // one before the first answer, that late answer is dropped and the window keeps waiting for
    // the second.
    waiting = false;
    if (!status) return;
    // Trouble is assumed first: the failing states below return with this colour, and a board that
    // did arrive sets the plain one again.
    status->color = kTrouble;
    switch (answer.state) {
        case Leaderboard::State::NoBoard:
            status->text =
                "未设置排行榜：启动时加上 --board 地址，或在 settings.json 中填写 boardUrl";
            return;
        case Leaderboard::State::Unreachable:
            status->SetFormatted(answer.watch ? "无法下载这局：{0}" : "无法连接排行榜：{0}",
                                 {answer.reason});
            return;
        case Leaderboard::State::Refused:
            // The reason is the board's own line, or one of the game's texts, shown in the player's
            // language.
            status->SetFormatted(answer.watch ? "这局无法观看：{0}" : "排行榜拒绝了请求：{0}",
                                 {Translation::Of(answer.reason)});
            return;
        default: break;
    }
    // What follows replaces the list, so a watch answer stops here and leaves the shown board's
    // entries in place.
    if (answer.watch) return;
    status->color = kPlain;
    entries_ = answer.entries;
    // Rows and entries may differ in number. With 10 rows and 4 entries, rows 0 to 3 are filled
    // and 4 to 9 stay hidden from ShowBoard; entries beyond the last row are kept but not drawn.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && i < entries_.size()) rows[i]->Show(entries_[i]);
    if (entries_.empty())
        status->text = "还没有成绩：来做第一个上榜的人吧";
    else if (board == Leaderboard::kDaily)
        status->SetFormatted("{0} 的每日挑战", {answer.day});
    else
        status->text = "历史最高分";
    if (!you) return;
    if (answer.you)
        you->SetFormatted("你的排名：第 {0} 名 · {1} 分",
                          {std::to_string(answer.you->rank), std::to_string(answer.you->score)});
    else
        you->text = "你还没有上榜";
}

void LeaderboardWnd::Back() {
    Click();
    UIMgr::Instance()->DestroyUI<LeaderboardWnd>();
}

void LeaderboardWnd::Open(const std::string& board) {
    UIMgr::Instance()->OpenView<LeaderboardWnd>({board});
}

bool LeaderboardWnd::IsOpen() {
    // Asks the manager's table by type name, so callers need no instance of the window.
    return UIMgr::Instance()->windowObjects.count(StaticType().name) > 0;
}

}  // namespace upshot
