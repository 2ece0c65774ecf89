// A stand-in for ICU's common library that has none of its functions: the game must start without them.
extern "C" {
int pictavo_not_icu = 0;
}
