#!/usr/bin/env python3
"""The build's memory budget (tools/job-memory.py): the budget and start rule
for machines of several sizes, and real launcher processes that run at once
within the budget, first come first served, and give back a killed job's
share."""
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "job-memory.py")
spec = importlib.util.spec_from_file_location("job_memory", TOOL)
job_memory = importlib.util.module_from_spec(spec)
spec.loader.exec_module(job_memory)

# Available MiB that make a budget of 3000 MiB (a tenth, at least 1 GiB, held back).
BUDGET = 3000
AVAILABLE = BUDGET + 1024


class RulesTest(unittest.TestCase):
    def test_budget_is_the_available_memory_less_a_tenth_at_least_a_gib(self):
        for available, budget in [(23000, 20700), (24576, 22119), (8000, 6976), (2000, 976), (600, 0)]:
            with self.subTest(available=available):
                self.assertEqual(job_memory.budget_for(available), budget)

    def test_a_job_starts_when_first_in_line_and_its_share_fits(self):
        cases = [  # budget, shares running, share, first in line -> starts
            (18432, [], 5120, True, True),
            (18432, [1536] * 8, 5120, True, True),  # 17408: fits
            (18432, [1536] * 9, 5120, True, False),  # 18944: over
            (3000, [1000, 1000], 1000, True, True),  # exactly the budget
            (3000, [1000, 1000], 1001, True, False),
            (4000, [], 6000, True, True),  # over the whole budget: runs alone
            (4000, [1000], 6000, True, False),
            (18432, [], 1152, False, False),  # an earlier job waits: it goes first
            (18432, [1152] * 3, 1152, False, False),
        ]
        for budget, running, share, first, starts in cases:
            with self.subTest(budget=budget, running=running, share=share, first=first):
                self.assertEqual(job_memory.may_start(budget, running, share, first), starts)

    def test_machines_keep_their_cores_busy_within_memory(self):
        cases = [  # available MiB, cores -> compiles, test compiles, test compiles beside a sanitized link
            (20480, 15, 15, 12, 8),  # this machine, 20 GB free
            (24576, 8, 8, 8, 7),  # 8 cores, 24 GB: every core busy, a link included
            (18000, 8, 8, 8, 7),  # 8 cores, 24 GB, other programs holding 6 GB
            (12000, 8, 8, 7, 3),
            (4000, 8, 2, 1, 0),  # the link runs alone
            (1500, 8, 1, 1, 0),  # next to nothing: one job at a time still runs
        ]
        for available, cores, compile_jobs, test_jobs, beside_link in cases:
            with self.subTest(available=available, cores=cores):
                plan = job_memory.plan(available, cores)
                self.assertEqual((plan["compile"], plan["test-compile"],
                                  plan["test-compile beside a sanitized link"]),
                                 (compile_jobs, test_jobs, beside_link))
                if plan["budget"] >= job_memory.SHARES_MIB["sanitized-link"]:
                    self.assertLessEqual(beside_link * job_memory.SHARES_MIB["test-compile"] +
                                         job_memory.SHARES_MIB["sanitized-link"], plan["budget"])

    def test_job_kinds_and_mib(self):
        self.assertEqual(job_memory.share_of("test-compile"), 1536)
        self.assertEqual(job_memory.share_of("700"), 700)
        with self.assertRaises(SystemExit):
            job_memory.share_of("huge")


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="job-memory-test-")
        self.state = os.path.join(self.folder, "state")
        self.log = os.path.join(self.folder, "log")
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.folder)

    def launch(self, name, share, script, available=AVAILABLE):
        """A launcher running `script` in sh, in a process group of its own;
        "start NAME" and "end NAME" lines go to the log around it."""
        body = f'echo start {name} >> "$LOG"; {script}; echo end {name} >> "$LOG"'
        env = dict(os.environ, LOG=self.log, HM_BUILD_MEMORY_MIB=str(available))
        process = subprocess.Popen([sys.executable, TOOL, "run", "--state", self.state, "--job", str(share),
                                    "--", "sh", "-c", body], env=env, start_new_session=True)
        self.processes.append(process)
        return process

    def jobs(self, suffix):
        try:
            return [name for name in os.listdir(os.path.join(self.state, "jobs")) if name.endswith(suffix)]
        except FileNotFoundError:
            return []

    def wait_for(self, condition, seconds=10):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                self.fail("timed out")
            time.sleep(0.02)

    def events(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            return [tuple(line.split()) for line in log]

    def test_jobs_run_at_once_within_the_budget(self):
        shares = {f"small{i}": 1000 for i in range(6)} | {"big0": 2000, "big1": 2000}
        peak_taken = []
        sampling = True

        def sample():  # the shares marked running, read from the state folder
            while sampling:
                peak_taken.append(sum(int(name.split("-")[1].split(".")[0]) for name in self.jobs(".run")))
                time.sleep(0.005)

        sampler = threading.Thread(target=sample)
        sampler.start()
        try:
            launched = [self.launch(name, share, "sleep 0.3") for name, share in shares.items()]
            for process in launched:
                self.assertEqual(process.wait(timeout=30), 0)
        finally:
            sampling = False
            sampler.join()
        taken, peak = 0, 0
        for what, name in self.events():
            taken += shares[name] if what == "start" else -shares[name]
            peak = max(peak, taken)
        self.assertEqual(sorted(name for what, name in self.events() if what == "end"), sorted(shares))
        self.assertLessEqual(peak, BUDGET)
        self.assertLessEqual(max(peak_taken), BUDGET)
        self.assertGreater(peak, 2000, "jobs that fit together should run together")
        self.assertEqual(self.jobs(""), [], "every job's file goes when it ends")

    def test_first_come_first_served(self):
        # A runs; B does not fit beside it; C, arriving after B, would fit
        # beside A but must not pass B.
        a = self.launch("A", 2000, "sleep 0.6")
        self.wait_for(lambda: self.jobs(".run"))
        b = self.launch("B", 3000, "true")
        self.wait_for(lambda: len(self.jobs(".wait")) == 1)
        c = self.launch("C", 1000, "true")
        for process in (a, b, c):
            self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(self.events(), [("start", "A"), ("end", "A"), ("start", "B"), ("end", "B"),
                                         ("start", "C"), ("end", "C")])

    def test_a_killed_jobs_share_comes_back(self):
        cases = [  # what is killed: the job's whole process group, or the launcher alone
            "group",
            "launcher",
        ]
        for killed in cases:
            with self.subTest(killed=killed):
                if os.path.exists(self.log):
                    os.unlink(self.log)
                holder = self.launch("holder", BUDGET, "sleep 60")
                self.wait_for(lambda: self.events() == [("start", "holder")])
                waiter = self.launch("waiter", 1000, "true")
                self.wait_for(lambda: self.jobs(".wait"))
                time.sleep(0.3)
                self.assertIsNone(waiter.poll(), "the waiter must wait while the holder runs")
                if killed == "group":
                    os.killpg(holder.pid, signal.SIGKILL)
                else:
                    # The command goes on without its launcher: its share stays taken.
                    os.kill(holder.pid, signal.SIGKILL)
                    holder.wait()
                    time.sleep(0.3)
                    self.assertIsNone(waiter.poll(), "a running command keeps its share")
                    os.killpg(holder.pid, signal.SIGKILL)
                self.assertEqual(waiter.wait(timeout=10), 0)
                self.assertEqual(self.events()[-2:], [("start", "waiter"), ("end", "waiter")])
                self.assertEqual(self.jobs(""), [], "the killed job's file is cleared")
                holder.wait()

    def test_the_budget_is_fixed_while_a_job_of_the_build_is_alive(self):
        holder = self.launch("holder", 2000, "sleep 60")
        self.wait_for(lambda: self.jobs(".run"))
        # More memory free now does not widen the running build's budget.
        waiter = self.launch("waiter", 2000, "true", available=100000)
        self.wait_for(lambda: self.jobs(".wait"))
        time.sleep(0.3)
        self.assertIsNone(waiter.poll())
        with open(os.path.join(self.state, "budget")) as budget:
            self.assertEqual(int(budget.read()), BUDGET)
        os.killpg(holder.pid, signal.SIGKILL)
        self.assertEqual(waiter.wait(timeout=10), 0)
        # The next build reads the memory available anew.
        self.assertEqual(self.launch("next", 2000, "true", available=100000).wait(timeout=10), 0)
        with open(os.path.join(self.state, "budget")) as budget:
            self.assertEqual(int(budget.read()), job_memory.budget_for(100000))

    def test_the_commands_exit_status_is_the_jobs(self):
        cases = [("true", 0), ("exit 3", 3), ("kill -TERM $$", 128 + signal.SIGTERM)]
        for script, status in cases:
            with self.subTest(script=script):
                self.assertEqual(self.launch("job", 1000, script).wait(timeout=10), status)
        missing = subprocess.run([sys.executable, TOOL, "run", "--state", self.state, "--job", "compile", "--",
                                  os.path.join(self.folder, "no-such-compiler")], capture_output=True, text=True)
        self.assertEqual(missing.returncode, 127)
        self.assertIn("cannot run", missing.stderr)
        self.assertEqual(self.jobs(""), [])


if __name__ == "__main__":
    unittest.main()
