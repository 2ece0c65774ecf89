// A stand-in for a library the game opens itself, with none of its functions: the game must go on
// without them.
extern "C" {
int pictavo_not_the_library = 0;
}
