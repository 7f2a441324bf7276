/*
 * Moving a Folder takes its handle and path together and leaves the source INVALID, and locations
 * are compared by name before SameAs asks the system about the folders.
 */
#include "records/files/file_location.h"

#include <utility>

namespace shtormal {

Folder::Folder(Folder&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID)), path_(std::move(other.path_)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, INVALID);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool SameLocation(const FileLocation& a, const FileLocation& b) {
    return a.name == b.name && a.folder.SameAs(b.folder);
}

}  // namespace shtormal
