#pragma once
// The languages the game speaks: Chinese, its own (the texts as written in content and code),
// and English, from the English catalogue. The system's choice is read the way gettext reads it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace upshot {

enum class Language { Chinese, English };

namespace Languages {

/// "zh" or "en": how a language is named in the settings file and in catalogue file names.
std::string_view Code(Language language);
/// The language `code` names ("zh", "en"); nullopt for any other.
std::optional<Language> FromCode(std::string_view code);

/// Chinese for a Chinese locale name ("zh_CN.UTF-8", "zh-TW", "zh"), else English.
Language OfLocale(std::string_view name);
/// What a player with these preferences reads: the first name of `preferred` (a LANGUAGE list,
/// or the browser's languages) in Chinese or English decides, as gettext takes the first it has
/// a catalogue for; when none does, `locale` (LC_ALL, LC_MESSAGES or LANG) decides: Chinese for
/// Chinese and English for everything else.
Language Choose(const std::vector<std::string>& preferred, std::string_view locale);

/// The names of a ':'-separated list ("zh_CN:en"), empty ones left out.
std::vector<std::string> SplitList(std::string_view joined);

/// The system's preferred languages in order (desktop: LANGUAGE split at ':'; page:
/// navigator.languages) and its message locale (desktop: the first set of LC_ALL, LC_MESSAGES,
/// LANG; page: empty).
std::vector<std::string> SystemPreferred();
std::string SystemLocale();
/// Choose() on the system's own preferences, unless SpeakAsSystem set one.
Language OfSystem();
/// From now on OfSystem() answers `language` (a replay speaks as the system its run was played
/// on did: the settings panel shows it), or the system's own again for nullopt.
void SpeakAsSystem(std::optional<Language> language);

}  // namespace Languages
}  // namespace upshot
