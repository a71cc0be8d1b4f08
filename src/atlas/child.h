// The programs that quorin-atlas runs, the map and Ghostscript, each as
// a child process whose standard streams are the ends of pipes.
#ifndef QUORIN_ATLAS_CHILD_H_
#define QUORIN_ATLAS_CHILD_H_

#include <sys/types.h>

#include <string>
#include <vector>

// What a child runs, and with what.
struct child_plan {
  std::string program;            // a path, or a name looked up on PATH
  std::vector<std::string> args;  // after the program's name
  int in = -1;  // descriptors for its standard streams; -1 keeps ours
  int out = -1;
  int err = -1;
  std::string directory{};  // its working directory; empty keeps ours
  std::vector<std::string> environment{};  // "NAME=value" over ours
};

struct started_child {
  pid_t pid = -1;
  int error = 0;  // errno when it could not be started
};

// Starts a child, with every signal at its default and none blocked.
started_child start_child(const child_plan &plan);

// How a child ended: its exit status, or 128 and the signal that ended
// it; -1 when it cannot be told.
int wait_child(pid_t pid);

// Whether a program of that name is on PATH.
bool on_path(const std::string &name);

// A pipe whose ends close when a program is run.
struct pipe_ends {
  int read = -1;
  int write = -1;
};
bool make_pipe(pipe_ends &ends);

#endif  // QUORIN_ATLAS_CHILD_H_
