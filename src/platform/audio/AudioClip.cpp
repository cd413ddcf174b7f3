/*
 * Builds clip records from a resource path, a file path and a length; an empty file path marks a
 * placeholder.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace upshot {
namespace {

std::string BareName(const std::string& resourcePath) {
    const size_t slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace

// Members initialise in declaration order, so name_ and valid_ must read the stored members, as
// the parameters have been moved from. Negative lengths become 0.
AudioClip::AudioClip(std::string resourcePath, std::string filePath, float lengthSeconds)
    : resourcePath_(std::move(resourcePath)),
      name_(BareName(resourcePath_)),
      filePath_(std::move(filePath)),
      length_(std::max(lengthSeconds, 0.0f)),
      valid_(!filePath_.empty()) {}

std::shared_ptr<AudioClip> AudioClip::Placeholder(std::string resourcePath) {
    return std::make_shared<AudioClip>(std::move(resourcePath), std::string(), 0.0f);
}

}  // namespace upshot
