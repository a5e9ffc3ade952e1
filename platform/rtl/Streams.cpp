// Streams over memory, strings and file descriptors.
#include "platform/rtl/Streams.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ProtectedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void InvalidSeek() { throw EStreamError(RtlText::InvalidStreamPosition); }

// Turns an origin-relative offset into an absolute position: with size 10, offset -3 from
// soFromEnd gives 7. A position past the end is accepted, and the streams grow only when written
// there.
int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size) {
    int64_t base = 0;
    switch (origin) {
    case soFromBeginning: base = 0; break;
    case soFromCurrent: base = position; break;
    case soFromEnd: base = size; break;
    }
    // The overflow test runs before the addition, because base + offset could wrap for a large
    // positive offset. A negative offset cannot wrap, since base is never negative, so it only
    // needs the below-zero check.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) InvalidSeek();
    return base + offset;
}

}  // namespace

// --- TStream ---------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A count of 0 never calls Read. A negative count still raises, because both streams here
    // return 0 for it.
    if (count != 0 && Read(buffer, count) != count) throw EReadError(ReadFailureText());
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError(WriteFailureText());
}

std::string TStream::ReadFailureText() const { return RtlText::StreamRead; }
std::string TStream::WriteFailureText() const { return RtlText::StreamWrite; }

// Finds the size by seeking to the end and then back, so the position is left where it was. Both
// streams here override this with a direct size.
int64_t TStream::Size() {
    const int64_t pos = Seek(0, soFromCurrent);
    const int64_t size = Seek(0, soFromEnd);
    Seek(pos, soFromBeginning);
    return size;
}

// A count of 0 rewinds source and copies all of it. A source that runs short raises EReadError
// partway, after earlier chunks were already written here.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0) return 0;
    // The buffer holds at most 64 KiB, so a large copy goes through in chunks.
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    for (int64_t left = count; left > 0;) {
        const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// Read may deliver fewer bytes than asked, so the string is cut back to what arrived. A position
// at or past the end gives an empty string.
std::string TStream::ReadRemaining() {
    const int64_t pos = Position();
    const int64_t size = Size();
    std::string out;
    if (size > pos) {
        out.resize(static_cast<size_t>(size - pos));
        out.resize(static_cast<size_t>(Read(out.data(), size - pos)));
    }
    return out;
}

// --- TMemoryStream ---------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    const int64_t size = Size();
    if (count <= 0 || FPosition >= size) return 0;
    const int64_t n = std::min(count, size - FPosition);
    std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const int64_t end = FPosition + count;
    // Writing past the end grows the data first. Any gap between the old end and the position
    // becomes zero bytes, because the vector resize value-initializes them.
    if (end > Size()) SetSize(end);
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    FPosition = SeekTarget(offset, origin, FPosition, Size());
    return FPosition;
}

// Allocation failures surface as EStreamError instead of escaping as standard exceptions. When the
// data shrinks, a position past the new end is pulled back to it.
void TMemoryStream::SetSize(int64_t newSize) {
    if (newSize < 0) InvalidSeek();
    try {
        FData.resize(static_cast<size_t>(newSize));
    } catch (const std::bad_alloc&) {
        throw EStreamError(RtlText::StreamOutOfMemory);
    } catch (const std::length_error&) {
        throw EStreamError(RtlText::StreamOutOfMemory);
    }
    if (FPosition > newSize) FPosition = newSize;
}

void TMemoryStream::Clear() {
    FData.clear();
    // Releases the capacity as well as the contents.
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const int64_t size = source.Size();
    SetSize(size);
    FPosition = 0;
    // With a size of 0 the data pointer may be null, and ReadBuffer never touches it then. A
    // source that delivers fewer bytes than its Size raises.
    source.ReadBuffer(FData.data(), size);
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& dest) const {
    dest.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    SaveFileAtomically(fileName, std::string_view(FData.data(), FData.size()));
}

// --- TStringStream ---------------------------------------------------------------------

TStringStream::TStringStream(std::string_view data) { FData.assign(data.begin(), data.end()); }

std::string TStringStream::ReadString(int64_t count) {
    std::string out;
    if (count <= 0) return out;
    // Clamps to the bytes left: 4 bytes remaining and count 10 reads 4, and a position past the
    // end reads none.
    out.resize(static_cast<size_t>(std::min(count, std::max<int64_t>(Size() - FPosition, 0))));
    out.resize(static_cast<size_t>(Read(out.data(), static_cast<int64_t>(out.size()))));
    return out;
}

void TStringStream::WriteString(std::string_view s) {
    Write(s.data(), static_cast<int64_t>(s.size()));
}

// --- TFileStream ---------------------------------------------------------------------

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName) {
    // A protected file (ProtectedFiles.h) is opened for reading only.
    if (mode == fmCreate || (mode & 3) != fmOpenRead) CheckFileChange(fileName, TFileChange::Write);
    // fmCreate has every bit set, so it must be tested before the access bits. Its low bits would
    // otherwise read as 3, which is invalid.
    if (mode == fmCreate) {
        FHandle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError(RtlText::CannotCreateFile(fileName, errno));
        return;
    }
    int flags = O_CLOEXEC;
    int err = 0;
    // Access value 3 is reported as EINVAL, through the same open-failure exception. The share
    // bits are never looked at.
    switch (mode & 3) {
    case fmOpenRead: flags |= O_RDONLY; break;
    case fmOpenWrite: flags |= O_WRONLY; break;
    case fmOpenReadWrite: flags |= O_RDWR; break;
    default: err = EINVAL; break;
    }
    if (err == 0) {
        FHandle = ::open(fileName.c_str(), flags);
        if (FHandle < 0) err = errno;
    }
    struct stat st {};
    // Linux lets a directory be opened read-only, so fstat rejects it here. If fstat itself fails,
    // the open stands.
    if (err == 0 && ::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (err != 0) {
        if (FHandle >= 0) ::close(FHandle);
        FHandle = -1;
        throw EFOpenError(RtlText::CannotOpenFile(fileName, err));
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        // Loops over short transfers in chunks of at most 1 GiB and retries on EINTR. Each pass
        // records errno, or 0 at end of file, so ReadFailureText reports a system reason only when
        // the last pass failed.
        const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        FReadErrno = n < 0 ? errno : 0;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        // Same loop as Read. A write that moves no bytes stops it, and WriteFailureText then falls
        // back to the stream's words.
        const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        FWriteErrno = n < 0 ? errno : 0;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

std::string TFileStream::ReadFailureText() const {
    return FReadErrno ? RtlText::CannotReadFile(FFileName, FReadErrno) : TStream::ReadFailureText();
}

std::string TFileStream::WriteFailureText() const {
    return FWriteErrno ? RtlText::CannotWriteFile(FFileName, FWriteErrno) : TStream::WriteFailureText();
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = SEEK_SET;
    switch (origin) {
    case soFromBeginning: whence = SEEK_SET; break;
    case soFromCurrent: whence = SEEK_CUR; break;
    case soFromEnd: whence = SEEK_END; break;
    }
    // lseek allows positions past the end of the file. A target before the start makes it fail,
    // which becomes InvalidSeek.
    const off_t r = ::lseek(FHandle, static_cast<off_t>(offset), whence);
    if (r < 0) InvalidSeek();
    return r;
}

int64_t TFileStream::Size() {
    struct stat st {};
    // Size comes from fstat, so the file position is not disturbed.
    if (::fstat(FHandle, &st) != 0) throw EStreamError(RtlText::FileSizeUnknown(FFileName, errno));
    return st.st_size;
}

void TFileStream::SetSize(int64_t newSize) {
    if (newSize < 0) InvalidSeek();
    const int64_t pos = Position();
    // ftruncate leaves the file offset alone, so a position past the new end is moved back,
    // matching the memory stream. Growing extends the file with zero bytes.
    if (::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
        throw EWriteError(RtlText::CannotSizeFile(FFileName, errno));
    if (pos > newSize) Seek(newSize, soFromBeginning);
}
