// What a run of quorin-atlas has made that a signal must undo: its
// children, the PDF not yet in its place, its scratch directory; and the
// thread that undoes it.  SIGINT, SIGTERM and SIGHUP go to that thread
// alone, in every state of the run: it ends the children, removes what
// the run made and ends the process by the same signal.  The lock is held
// only while the paths change, never across a write or a wait, so that a
// run blocked on a FIFO without a reader ends as soon as it is told to.
#ifndef QUORIN_ATLAS_RUN_STATE_H_
#define QUORIN_ATLAS_RUN_STATE_H_

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

struct run_state {
  std::mutex lock;
  std::atomic<pid_t> map{-1};
  std::atomic<pid_t> ghostscript{-1};
  std::string part;     // the PDF on its way, to be removed
  std::string scratch;  // the run's directory, to be removed whole
  std::atomic<bool> signalled{false};
};

extern run_state state;

// Blocks the signals in this thread and those it starts, and starts the
// thread that waits for them.  A signal that the run was started with
// ignored (as nohup starts it with SIGHUP) stays ignored.
void watch_signals();

// A directory of this run's own for Ghostscript's temporary files and
// the PDF on its way: under $TMPDIR when that is an absolute path to a
// directory, else under /tmp; none, said why, where it cannot be made.
std::optional<std::string> make_scratch();

// Removes the scratch directory, under the lock.
void remove_scratch();

// Whether a child's status, as wait_child gives it, is an end by a
// signal that ends the run too: one sent to the whole process group, as
// Ctrl-C at the terminal sends it.
bool ended_by_run_signal(int status);

// Where a signal is ending the run (or, with likely, comes within a
// moment), waits for it to: nothing is to be said of a step that it
// ended.  Returns only where none comes.
void yield_to_signal(bool likely);

#endif  // QUORIN_ATLAS_RUN_STATE_H_
