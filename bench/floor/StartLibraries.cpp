// The floor of bench_launch's start figures: a program that calls nothing, linked to the shared
// libraries the client calls on its way to the first screen (the list is in bench/CMakeLists.txt).
// Exec → exit of this program is what the loader and those libraries take before any of our code runs.
int main() { return 0; }
