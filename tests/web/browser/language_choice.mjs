// Whose choice the language of the interface is: a visitor who picks German on
// the login form sees it alone, also with a wrong password; the language
// becomes the installer's when that visitor logs in; a page of another
// origin (another port of the same host, so the browser still sends the
// SameSite=Strict cookie) asks for French with an image and changes nothing;
// the administrator's own address for Spanish does.
//   BASE_URL and PASSWORD from the environment.
import http from 'node:http';
import { check, finish, launchBrowser, openPage } from './browser.mjs';

const base = process.env.BASE_URL;
const attacker = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(`<!DOCTYPE html><html><body><img src="${base}summary.html?locale=fr_FR"></body></html>`);
});
await new Promise((resolve) => attacker.listen(0, '127.0.0.1', resolve));

const selected = async (page) => page.locator('select[name="login_locale"] option[selected]').getAttribute('value');
const browser = await launchBrowser();
try {
    const visitor = (await openPage(browser)).page;
    const next = (await openPage(browser)).page;
    const nextVisitorSees = async () => {
        await next.goto(base);
        return selected(next);
    };

    await visitor.goto(base);
    await Promise.all([visitor.waitForNavigation(), visitor.selectOption('select[name="login_locale"]', 'de_DE')]);
    check(await selected(visitor) === 'de_DE' && (await visitor.innerText('label.label')).includes('Sprache'),
          'the language picked on the login form shows the form in it');
    check(await nextVisitorSees() === 'en_US', 'the next visitor still gets English');
    await visitor.fill('input[name="password"]', 'wrong password');
    await Promise.all([visitor.waitForNavigation(), visitor.click('#submitter')]);
    check(await visitor.isVisible('.msg-error') && await selected(visitor) === 'de_DE',
          'a wrong password is told in the picked language');
    check(await nextVisitorSees() === 'en_US', 'a failed login changes the language for nobody else');

    await visitor.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([visitor.waitForURL('**/summary.html'), visitor.click('#submitter')]);
    check(await nextVisitorSees() === 'de_DE', 'the login makes the picked language the installer\'s');

    // The browser reads the answer and then refuses it as an image: the
    // request ends either way.
    const image = new Promise((resolve) => {
        const ended = (request) => { if (request.url().includes('locale=fr_FR')) resolve(); };
        visitor.on('requestfinished', ended);
        visitor.on('requestfailed', ended);
    });
    await visitor.goto(`http://127.0.0.1:${attacker.address().port}/`);
    await image;
    check(await nextVisitorSees() === 'de_DE', 'an image on a page of another origin does not switch the language');

    await visitor.goto(`${base}summary.html?locale=es_ES`);
    check(await nextVisitorSees() === 'es_ES', 'the administrator\'s own address switches it');
    check(visitor.problems.length === 0, `no script error ${visitor.problems.join('; ')}`);
} finally {
    await browser.close();
    attacker.close();
}
finish();
