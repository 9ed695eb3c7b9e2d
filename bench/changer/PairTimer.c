// Times two jobs against each other, whole processes, paired: each round runs both, in
// alternating order (A B, then B A), and the round's ratio is A's time over B's. Prints the
// median, best and worst ratio and the median times.
//   pair_timer ROUNDS JOB-A... -- JOB-B...
// A job is one command, or several joined by a lone "+", run one after another (their
// times add up). Any command that fails ends the timer with status 1.
#define _GNU_SOURCE
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

typedef struct {
    char** argv;
    int count;
} Job;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double run_job(const Job* job) {
    const double start = now_ms();
    int at = 0;
    while (at < job->count) {
        int end = at;
        while (end < job->count && strcmp(job->argv[end], "+") != 0)
            ++end;
        char* saved = job->argv[end < job->count ? end : job->count];
        job->argv[end] = NULL;
        pid_t child;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
        if (posix_spawnp(&child, job->argv[at], &actions, NULL, job->argv + at, environ) != 0) {
            fprintf(stderr, "cannot run %s\n", job->argv[at]);
            exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(child, &status, 0);
        if (end < job->count)
            job->argv[end] = saved;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fprintf(stderr, "failed: %s\n", job->argv[at]);
            exit(1);
        }
        at = end + 1;
    }
    return now_ms() - start;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count) {
    qsort(values, (size_t)count, sizeof *values, by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: pair_timer ROUNDS JOB-A... -- JOB-B...\n");
        return 2;
    }
    const int rounds = atoi(argv[1]);
    int split = 2;
    while (split < argc && strcmp(argv[split], "--") != 0)
        ++split;
    if (rounds < 1 || split == argc || split == 2 || split == argc - 1) {
        fprintf(stderr, "usage: pair_timer ROUNDS JOB-A... -- JOB-B...\n");
        return 2;
    }
    // The argument vectors get a terminator each: the "--" and the list's own NULL.
    argv[split] = NULL;
    Job a = {argv + 2, split - 2}, b = {argv + split + 1, argc - split - 1};
    run_job(&a);
    run_job(&b);
    double* ratios = malloc(sizeof(double) * (size_t)rounds);
    double* times_a = malloc(sizeof(double) * (size_t)rounds);
    double* times_b = malloc(sizeof(double) * (size_t)rounds);
    for (int i = 0; i < rounds; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = run_job(&a);
            tb = run_job(&b);
        } else {
            tb = run_job(&b);
            ta = run_job(&a);
        }
        ratios[i] = ta / tb;
        times_a[i] = ta;
        times_b[i] = tb;
    }
    const double med = median(ratios, rounds);
    printf("%.2f %.2f %.2f %.2f %.2f\n", med, ratios[0], ratios[rounds - 1],
           median(times_a, rounds), median(times_b, rounds));
    return 0;
}
