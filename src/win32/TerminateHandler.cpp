// What std::terminate calls in the program, in place of the C++ run-time library's default.
//
// GCC's library calls __gnu_cxx::__verbose_terminate_handler unless a program sets another: it
// writes the exception's type, demangled, and its what() to stderr, then aborts. A windowed
// program has no stderr on Windows, so nothing of that is ever seen, yet that handler links the
// library's name demangler and the run-time's printf family into the executable: some 80 kB,
// an eighth of it. Defined here, this one is linked instead (a static link takes the program's
// definition and never pulls the library's member that holds the other). The program reports
// the exceptions it catches itself (ui/win32/BindingDetail.h); one that reaches std::terminate
// (thrown where none may be) ends the process as before, by abort().
#include <cstdlib>
#include <exception>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
#endif
