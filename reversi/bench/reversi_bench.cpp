// How long the computer takes: one choice on a busy middle-game position,
// and a whole game of computer moves from the opening.
#include <benchmark/benchmark.h>

#include "board.h"
#include "strategy.h"
#include "turns.h"

namespace {

using namespace reversi;

Game OpeningGame()
{
    Game game{};
    ClearMainBoard(game);
    game.MainBoard[CellIndex(4, 4)] = CellWhite;
    game.MainBoard[CellIndex(5, 5)] = CellWhite;
    game.MainBoard[CellIndex(5, 4)] = CellBlack;
    game.MainBoard[CellIndex(4, 5)] = CellBlack;
    BeginTurns(game);
    return game;
}

int CandidateCount(const Board& board)
{
    int candidates = 0;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column)
            if (IsCandidate(board, column, line)) ++candidates;
    return candidates;
}

// The position of the game from the opening whose choice scans the most
// candidates: the widest search that game asks for.
Game WidestMiddleGame()
{
    Game game = OpeningGame();
    Game widest = game;
    while (game.MoveCount < 58) {
        if (CandidateCount(game.MainBoard) > CandidateCount(widest.MainBoard)) widest = game;
        PlayComputerRun(game, 1);
    }
    return widest;
}

void BM_ChooseComputerMoveMiddleGame(benchmark::State& state)
{
    Game game = WidestMiddleGame();
    for (auto _ : state) {
        ChooseComputerMove(game);
        benchmark::DoNotOptimize(game.BestScore);
    }
    state.counters["MoveCount"] = game.MoveCount;
    state.counters["Candidates"] = CandidateCount(game.MainBoard);
}
BENCHMARK(BM_ChooseComputerMoveMiddleGame)->Unit(benchmark::kMicrosecond);

void BM_HundredMovesFromTheOpening(benchmark::State& state)
{
    for (auto _ : state) {
        Game game = OpeningGame();
        PlayComputerRun(game, 100);
        benchmark::DoNotOptimize(game.MainBoard);
    }
}
BENCHMARK(BM_HundredMovesFromTheOpening)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
