// A report as loaded from a template file, looked at before it runs: what would keep it
// from running, each fault as one Chinese line that names the object and the property (or
// the script's line and column). Nothing of the report's own code runs for the look.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/Serializer.h"   // frxMaxLength

class TfrxReport;

// The text of a length (beyond frxMaxLength) out of range: the object's name (may be empty), the property, the
// value as written.
std::string frxLengthRangeText(const std::string& Object, std::string_view Property, std::string_view Value);

// The faults of a loaded report, empty when it can run:
// - the errors its load left in Errors (a length out of range, an unknown class ...);
// - a page without room (its paper less its margins short of the page's least room,
//   TfrxReportPage::MinRoom), a negative margin, a band or
//   an object with a negative width or height (a line may run either way);
// - bands of a page that cannot be connected (a header without its data band ...), as
//   the run reports them;
// - a script that does not compile: its line, column and the compiler's message.
// The script check compiles the report's script; a run right after it uses that compile.
// The report's error list is left as it was.
std::vector<std::string> frxReportFaults(TfrxReport& Report);
