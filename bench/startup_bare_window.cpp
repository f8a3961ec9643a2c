// The start-up benchmark's peer: a bare Qt main window of the size of zov's
// main window (1399 x 700 content), shown, then the program ends as soon as
// the event loop runs, like zov --quit-when-shown.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QWidget(&window));
  window.resize(1399, 700);
  window.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
