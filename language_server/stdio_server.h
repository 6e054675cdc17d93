#pragma once
// `lantern lsp` on its standard input and output: reads the client's messages as they
// come, waits for them and for the next due check with poll, and writes each answer
// framed. Ends cleanly when the client sends exit, goes away (end of input, a write that
// fails) or sends what cannot be framed.

#include <iosfwd>

namespace lantern {

// The exit code: 0 after shutdown and exit, 1 for any other end (told on errors).
int serveLanguageServer(int input_fd, int output_fd, std::ostream& errors);

}  // namespace lantern
