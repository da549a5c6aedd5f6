#pragma once
// The run time: command line, exit-handler chain, exit codes and run-time errors.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Command line as the program was started.
void SetCommandLine(int argc, char** argv);
std::string ProgramPath();           // full path of the executable
std::string ParamStr(int index);     // 1-based argument, "" when absent
int ParamCount();

// Exit handlers form a chain: each start-up routine remembers the handler installed so
// far and installs its own; at termination the current handler is taken out and run, and
// it puts the one it remembered back, so the chain runs from the last installed to the first.
using ExitHandler = void (*)();
ExitHandler CurrentExitHandler();
void InstallExitHandler(ExitHandler handler);

// Available to the exit handlers while they run.
int ExitCode();
uint32_t ErrorAddress();             // 0 unless a run-time error ended the program
void ClearErrorAddress();            // the report line is then not printed

// Ends the program: unwinds to main, which runs the exit chain and returns the code.
struct ProgramEnd {
  int code;
};
[[noreturn]] void Halt(int code);
constexpr int kUserBreakCode = 255;

// A run-time error: the classic error number and a stable code of the failing
// operation, printed as two groups of four hexadecimal digits.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int code, uint32_t location, std::string detail);
  int code() const { return code_; }
  uint32_t location() const { return location_; }
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  uint32_t location_;
  std::string detail_;
};
[[noreturn]] void RunError(int code, std::string_view operation, std::string detail = {});

// Error numbers used by the program.
enum RunErrorCode : int {
  kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kDiskReadError = 100,
  kDiskWriteError = 101, kInvalidNumericFormat = 106, kDivisionByZero = 200, kHeapOverflow = 203,
  kUnexpectedFailure = 217,
};

// The stable location code of an operation name.
uint32_t OperationCode(std::string_view operation);

// Runs the exit chain for the given end and returns the process exit code; prints the
// run-time error report line when an error address is still set afterwards.
int Terminate(int code, uint32_t errorAddress, const std::string& detail);

// A user break (Ctrl-Break or SIGINT) is taken at the next wait or poll.
void RequestUserBreak();
void CheckUserBreak();
bool UserBreakPending();             // asked for and not yet taken (safe in a signal handler)

// Tests: forget the chain and the exit state.
void ResetRuntime();

}  // namespace platform
