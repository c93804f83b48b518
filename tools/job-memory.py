#!/usr/bin/env python3
"""The build's compiles and links share one memory budget.

    job-memory.py run --state DIR --job KIND -- COMMAND...
    job-memory.py plan [--available MiB] [--cores N]

`run` is the build's compiler and linker launcher (CMakeLists.txt puts it in
front of ccache and of the link): it takes the job's counted share of the
budget, waits while the share does not fit, runs COMMAND and gives the share
back when COMMAND ends. ninja runs as many jobs as there are cores; this is
what keeps their memory within what the machine has, so that every core is
busy while memory allows, whatever mix of compiles and links is left.

The budget is fixed when the build starts (when a job arrives and no job of
the build folder is alive): the memory available then (MemAvailable of
/proc/meminfo: free memory plus what the kernel can reclaim, less what other
programs hold; HM_BUILD_MEMORY_MIB overrides it) less a tenth, at least 1 GiB,
for the rest of the machine. Jobs start first come, first served: a waiting
link is not passed by the compiles that arrive after it. A job counted at more
than the whole budget runs once nothing else runs, so the build always moves.

The state folder holds one file per job alive, "jobs/<ticket>-<MiB>.wait" or
".run", and the job holds an exclusive lock (flock) on it while it lives; the
command inherits the lock, so it is released only when the job and its
command have both ended, however they end. A file nobody holds is a job that
was killed or crashed: the next look removes it, and its share comes back.
Every look and change of the folder is made under the folder's "lock".

The counted shares are each kind's measured peak (tools/compile-cost.py for
the compiles, /usr/bin/time -v on the links), sanitized build:
- compile: a library unit (four sources compiled as one,
  cmake/Hearthmere.cmake's HM_UNITY_BATCH): half peak under 470 MiB, nine in
  ten under 980 MiB, the largest near 1.4 GiB (all 300 units); counted at
  1152 MiB. Jobs at once are a mix, so the tenth held back covers the few
  above their count.
- test-compile: a test unit (two test sources; cmake/UnityAlone.cmake's
  sources alone): the game headers a test includes cost 0.5-0.75 GiB before
  its own code; half peak under 750 MiB, nine in ten under 1.22 GiB, the
  largest near 1.5 GiB (195 of the 270 units); counted at 1.5 GiB.
- sanitized-link: a sanitized test program takes 3.7 GB with mold or lld (up
  to 5.6 GB for the largest with lld): 5 GiB. link (any other build): 3 GiB.
"""
import argparse
import contextlib
import fcntl
import os
import signal
import subprocess
import sys
import time

SHARES_MIB = {"compile": 1152, "test-compile": 1536, "link": 3072, "sanitized-link": 5120}
POLL_SECONDS = 0.1


def available_mib():
    """The memory available now in MiB, or HM_BUILD_MEMORY_MIB when set."""
    override = os.environ.get("HM_BUILD_MEMORY_MIB")
    if override:
        return int(override)
    try:
        with open("/proc/meminfo") as meminfo:
            for line in meminfo:
                if line.startswith("MemAvailable:"):
                    return int(line.split()[1]) // 1024
    except OSError:
        pass
    return 8192  # a kernel that does not tell: a few jobs at a time


def budget_for(available):
    """The build's budget: what is available less a tenth, at least 1 GiB."""
    return max(available - max(available // 10, 1024), 0)


def may_start(budget, running, share, first_in_line):
    """Whether a job of `share` MiB starts beside the `running` shares."""
    if not first_in_line:
        return False
    return not running or sum(running) + share <= budget


def share_of(job):
    """A job kind's counted MiB; a number is taken as the MiB itself."""
    if job in SHARES_MIB:
        return SHARES_MIB[job]
    if job.isdigit():
        return int(job)
    raise SystemExit(f"job-memory: unknown job kind '{job}' ({', '.join(SHARES_MIB)} or MiB)")


class StateFolder:
    def __init__(self, path):
        self.path = path
        self.jobs = os.path.join(path, "jobs")
        os.makedirs(self.jobs, exist_ok=True)
        self.lock_fd = os.open(os.path.join(path, "lock"), os.O_RDWR | os.O_CREAT, 0o644)
        self.costs = os.path.join(path, "costs.tsv")

    @contextlib.contextmanager
    def locked(self):
        fcntl.flock(self.lock_fd, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(self.lock_fd, fcntl.LOCK_UN)

    def live_jobs(self):
        """(ticket, MiB, running, name) of every job alive, oldest first; the
        files of ended jobs are removed. Call it under the lock."""
        jobs = []
        for name in os.listdir(self.jobs):
            try:
                ticket, rest = name.split("-", 1)
                share, state = rest.split(".", 1)
                job = (int(ticket), int(share), state == "run", name)
            except ValueError:
                continue
            path = os.path.join(self.jobs, name)
            try:
                fd = os.open(path, os.O_RDONLY)
            except FileNotFoundError:
                continue
            try:
                fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
                os.unlink(path)  # nobody holds it: the job has ended
            except BlockingIOError:
                jobs.append(job)
            finally:
                os.close(fd)
        return sorted(jobs)

    def budget(self, jobs):
        """The budget, fixed when the first job of a build arrives."""
        path = os.path.join(self.path, "budget")
        if jobs:
            try:
                with open(path) as file:
                    return int(file.read())
            except (OSError, ValueError):
                pass
        budget = budget_for(available_mib())
        with open(path + ".new", "w") as file:
            file.write(f"{budget}\n")
        os.replace(path + ".new", path)
        return budget

    def enter(self, share):
        """Queues a job: returns its ticket, the budget and the held file."""
        with self.locked():
            jobs = self.live_jobs()
            budget = self.budget(jobs)
            ticket = jobs[-1][0] + 1 if jobs else 1
            path = os.path.join(self.jobs, f"{ticket:012d}-{share}.wait")
            fd = os.open(path, os.O_RDONLY | os.O_CREAT | os.O_EXCL, 0o644)
            fcntl.flock(fd, fcntl.LOCK_EX)
        return ticket, budget, fd, path

    def wait_turn(self, ticket, share, budget, path):
        """Waits until the job may start and marks it running; returns the file's path."""
        while True:
            with self.locked():
                jobs = self.live_jobs()
                waiting = [job[0] for job in jobs if not job[2]]
                running = [job[1] for job in jobs if job[2]]
                if may_start(budget, running, share, waiting[:1] == [ticket]):
                    started = path[: -len(".wait")] + ".run"
                    os.rename(path, started)  # the lock stays with the file
                    return started
            time.sleep(POLL_SECONDS)

    def record(self, job, command, usage, wall):
        """Appends the ended job's cost to "costs.tsv": when it ended, its peak
        (the largest resident set of the command and every process it waited
        for: the compiler proper under ccache and the driver), its processor
        time, its wall time, its kind and what it made (the -o argument).
        Every build of the folder appends; tools/build.sh reports the lines of
        its own run. mold links in a child it does not wait for (the parent
        ends once the output is written), so a mold link's line holds only the
        parent's figures."""
        output = command[-1]
        for flag, value in zip(command, command[1:]):
            if flag == "-o":
                output = value
        line = (f"{time.time():.0f}\t{usage.ru_maxrss / 1024:.0f}\t"
                f"{usage.ru_utime + usage.ru_stime:.1f}\t{wall:.1f}\t{job}\t{output}\n")
        with contextlib.suppress(OSError):
            descriptor = os.open(self.costs, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
            try:
                os.write(descriptor, line.encode())  # one write: lines of parallel jobs never mix
            finally:
                os.close(descriptor)

    def leave(self, path):
        with self.locked():
            with contextlib.suppress(FileNotFoundError):
                os.unlink(path)


def run(state, job, command):
    if not command:
        raise SystemExit("job-memory: no command to run")
    folder = StateFolder(state)
    share = share_of(job)
    ticket, budget, fd, path = folder.enter(share)
    try:
        path = folder.wait_turn(ticket, share, budget, path)
    except KeyboardInterrupt:
        folder.leave(path)
        return 130
    # The command inherits the held file, so its share stays taken while it
    # runs even if this process is killed. Signals sent to this process go on
    # to the command (ninja's interrupt reaches both).
    try:
        child = subprocess.Popen(command, pass_fds=(fd,))
    except OSError as error:
        folder.leave(path)
        print(f"job-memory: cannot run {command[0]}: {error}", file=sys.stderr)
        return 127

    def forward(signum, _frame):
        with contextlib.suppress(ProcessLookupError):
            child.send_signal(signum)

    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, forward)
    started = time.monotonic()
    _, status, usage = os.wait4(child.pid, 0)  # retried by Python when a forwarded signal interrupts it
    code = child.returncode = os.waitstatus_to_exitcode(status)
    folder.leave(path)
    os.close(fd)
    folder.record(job, command, usage, time.monotonic() - started)
    return 128 - code if code < 0 else code


def plan(available, cores):
    """What the budget lets run at once on a machine with `available` MiB free."""
    budget = budget_for(available)

    def fitting(share, beside=0):
        return max(min((budget - beside) // share, cores), 1 if beside == 0 else 0)

    return {
        "budget": budget,
        "compile": fitting(SHARES_MIB["compile"]),
        "test-compile": fitting(SHARES_MIB["test-compile"]),
        "test-compile beside a sanitized link": min(fitting(SHARES_MIB["test-compile"],
                                                            SHARES_MIB["sanitized-link"]), cores - 1),
    }


def main():
    parser = argparse.ArgumentParser(description="The build's jobs within one memory budget")
    commands = parser.add_subparsers(dest="what", required=True)
    run_parser = commands.add_parser("run", help="run a compile or link within the budget")
    run_parser.add_argument("--state", required=True, help="the build folder's state folder")
    run_parser.add_argument("--job", required=True, help=f"{', '.join(SHARES_MIB)}, or MiB")
    run_parser.add_argument("command", nargs=argparse.REMAINDER)
    plan_parser = commands.add_parser("plan", help="print the budget and the jobs it lets run at once")
    plan_parser.add_argument("--available", type=int, help="MiB available (default: now)")
    plan_parser.add_argument("--cores", type=int, help="cores (default: this process's)")
    args = parser.parse_args()
    if args.what == "run":
        command = args.command[1:] if args.command[:1] == ["--"] else args.command
        return run(args.state, args.job, command)
    available = args.available if args.available is not None else available_mib()
    cores = args.cores or len(os.sched_getaffinity(0))
    counts = plan(available, cores)
    print(f"budget {counts['budget']} MiB of {available} MiB available, {cores} cores: at once "
          f"{counts['compile']} compiles, {counts['test-compile']} test compiles, or a sanitized link "
          f"beside {counts['test-compile beside a sanitized link']} test compiles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
