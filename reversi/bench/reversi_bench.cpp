// SPDX-License-Identifier: MIT
// How long the computer takes: one choice on a busy middle-game position,
// and a whole game of computer moves from the opening.
#include <benchmark/benchmark.h>

#include "reversi/internal/board.h"
#include "reversi/internal/game.h"
#include "reversi/internal/strategy.h"

namespace reversi {
namespace {

Game OpeningGame()
{
    Board board = EmptyBoard();
    board[CellIndex(4, 4)] = CellWhite;
    board[CellIndex(5, 5)] = CellWhite;
    board[CellIndex(5, 4)] = CellBlack;
    board[CellIndex(4, 5)] = CellBlack;
    return StartGame(board);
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
    while (game.moveCount < 58) {
        if (CandidateCount(game.mainBoard) > CandidateCount(widest.mainBoard)) widest = game;
        PlayComputerRun(game, 1);
    }
    return widest;
}

void ChooseComputerMoveMiddleGame(benchmark::State& state)
{
    const Game game = WidestMiddleGame();
    for (auto _ : state) benchmark::DoNotOptimize(ChooseComputerMove(game.mainBoard, SideToMove(game)));
    state.counters["MoveCount"] = game.moveCount;
    state.counters["Candidates"] = CandidateCount(game.mainBoard);
}
BENCHMARK(ChooseComputerMoveMiddleGame)->Unit(benchmark::kMicrosecond);

void HundredMovesFromTheOpening(benchmark::State& state)
{
    for (auto _ : state) {
        Game game = OpeningGame();
        PlayComputerRun(game, 100);
        benchmark::DoNotOptimize(game.mainBoard);
    }
}
BENCHMARK(HundredMovesFromTheOpening)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace reversi

BENCHMARK_MAIN();
