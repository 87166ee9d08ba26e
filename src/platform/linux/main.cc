// Program entry: chooses the front end, builds the lib paths and starts the game.
int main(int argc, char **argv) { return 0; }
