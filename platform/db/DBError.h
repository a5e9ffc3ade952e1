// The one exception class of the data layer, and the one place that builds its texts.
// A failure the database engine reports carries, besides the text a user reads (in
// Chinese, with the reason and what to do, DbTexts.h), what kind of failure it is, the
// engine's result code and its own technical text (for tests and logs). Code above the
// data layer tells failures apart by their kind, never by a text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Exceptions.h"

// The kinds of failure, as far as a user or a caller can act on them differently.
enum class TDbFailure : uint8_t {
    None,          // the data layer's own refusal (a closed dataset, a field not found, ...)
    Busy,          // another connection holds the lock the statement needs (BUSY, LOCKED)
    CannotWrite,   // the file or its folder cannot be written (READONLY_*), a copy cannot be put in place
    CannotOpen,    // the file cannot be opened or made (CANTOPEN_*)
    Full,          // the disk is full, or the file at the largest size it may have (FULL)
    DiskError,     // reading or writing the file failed (IOERR_*)
    Damaged,       // the file is damaged (CORRUPT_*, a failed integrity check)
    NotADatabase,  // the file is no database at all (NOTADB)
    Constraint,    // a value breaks a rule of the table (CONSTRAINT_*)
    TooBig,        // a text or a row larger than the database takes (TOOBIG)
    TooComplex,    // a search pattern or a statement past the database's limits
    NoMemory,      // NOMEM
    Interrupted,   // INTERRUPT, ABORT
    Refused,       // the database refused the operation (PERM, AUTH)
    SqlError,      // the statement names what the database lacks, or is not well formed (ERROR)
    Mismatch,      // a value of the wrong type for the column (MISMATCH)
    SchemaChanged, // the tables changed under the statement (SCHEMA)
    Internal,      // a fault of the program's use of the database (RANGE, MISUSE, INTERNAL, ...)
};

class EDatabaseError : public Exception {
public:
    // The data layer's own refusal, with the text as given.
    explicit EDatabaseError(std::string message) : Exception(std::move(message)) {}
    // A failure of the kind given; Code is the engine's extended result code and Technical
    // its own text (both empty when the failure is not the engine's).
    EDatabaseError(std::string message, TDbFailure failure, int code = 0, std::string technical = {})
        : Exception(std::move(message)), FFailure(failure), FCode(code), FTechnical(std::move(technical)) {}
    const char* ClassName() const noexcept override { return "EDatabaseError"; }

    TDbFailure Failure() const noexcept { return FFailure; }
    int Code() const noexcept { return FCode; }
    const std::string& Technical() const noexcept { return FTechnical; }

private:
    TDbFailure FFailure = TDbFailure::None;
    int FCode = 0;
    std::string FTechnical;
};

// Raises EDatabaseError with the text as given.
[[noreturn]] void DatabaseError(std::string message);
